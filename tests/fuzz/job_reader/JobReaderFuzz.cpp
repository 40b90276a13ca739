// The job file reader: any bytes are read as a job document, in the normal form and in the
// undo form. Besides never crashing, hanging or allocating more than its input could hold: a
// read that is not taken over (the undo form's damaged reads, a cut before any layer began)
// leaves the open job exactly as it was; a job that was read, whole or up to the damage,
// writes bytes that read back into the same job: the
// same layers with the same fields and the same curves, each with its points, type, closed
// flag and, in the undo form, its number and selection. Left out of the comparison: the order
// in which a layer's curves are written, which follows their nesting, and for degenerate
// closed curves (of no area) that can depend on the order they were inserted in; and an exact
// repeat of the point before it, which a file may bring in a curve that gets another type only
// after its points, and which reading drops in a curve of any type but 2.
//
// Input: a job document stream (archive strings).
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/JobFile.h"
#include "editor/document/Layer.h"
#include "platform/ui/CArchive.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "job_reader: %s\n", what);
        std::abort();
    }
}

// The job's settings live in a store of the run's own, never the user's.
CorvaneData& Job() {
    static CorvaneData* job = [] {
        if (getenv("VELTO_REGISTRY") == nullptr) {
            const char* base = getenv("TMPDIR");
            std::string folder = std::string(base && *base ? base : "/tmp") + "/velto-fuzz-XXXXXX";
            if (mkdtemp(folder.data()) != nullptr) {
                setenv("VELTO_REGISTRY", (folder + "/registry.sqlite").c_str(), 1);
            }
        }
        return new CorvaneData("no plotter definitions");
    }();
    return *job;
}

std::string Written(const CorvaneData& job, JobForm form) {
    std::ostringstream out;
    CArchive archive(out);
    WriteJob(archive, job, form);
    return out.str();
}

// Everything the job file keeps of the job, each layer's curves in a fixed order.
std::string Canonical(CorvaneData& job, JobForm form) {
    std::string text = std::to_string(job.workArea.left) + " " + std::to_string(job.workArea.top) +
                       " " + std::to_string(job.workArea.right) + " " +
                       std::to_string(job.workArea.bottom) + "\n";
    for (int32_t i = 0; i < job.layers.GetSize(); ++i) {
        Layer& layer = *job.layers.GetAt(i);
        // The layer's own fields, as the writer puts them.
        static CorvaneData& single = *new CorvaneData("no plotter definitions");
        single.layers.RemoveAll(false);
        single.workArea = GRect{0, 1, 1, 0};
        auto copy = std::make_unique<Layer>(layer, layer.Name, false);
        copy->Selected = layer.Selected;
        single.layers.Add(std::move(copy));
        text += Written(single, JobForm::Normal) + "\n";
        struct Curves : GRunThroughCallback {
            CorvaneData* job;
            JobForm form;
            std::vector<std::string> found;
            bool Visit(GCurveTree* node, int32_t) override {
                if (node->curve == nullptr) {
                    return true;
                }
                std::string curve =
                    std::to_string(node->curve->GetType()) + (node->curve->IsClosed() ? "c" : "o");
                if (form == JobForm::Undo) {
                    curve += " #" + std::to_string(node->id) +
                             (job->IsCurveSelected(node->id) ? "s" : "");
                }
                std::string previous;
                for (uint32_t k = 0; k < node->curve->GetCount(); ++k) {
                    const GPoint p = node->curve->GetPoint(static_cast<int32_t>(k));
                    const std::string point = " " + std::to_string(p.x) + "," +
                                              std::to_string(p.y) + "," + std::to_string(p.type) +
                                              "," + std::to_string(p.flag);
                    if (point != previous || node->curve->GetType() == GCurve::kTypeKeepRepeats) {
                        curve += point;
                    }
                    previous = point;
                }
                found.push_back(curve);
                return true;
            }
        } curves;
        curves.job = &job;
        curves.form = form;
        if (layer.CurveTree != nullptr) {
            layer.CurveTree->RunThrough(curves, true);
        }
        std::sort(curves.found.begin(), curves.found.end());
        for (const std::string& curve : curves.found) {
            text += curve + "\n";
        }
    }
    return text;
}

const GRect kOpenArea{-7, 11, 13, -17};

void MakeOpenJob(CorvaneData& job) {
    job.layers.RemoveAll(false);
    job.layers.Add(std::make_unique<Layer>("Open job", 1u, 2, 3));
    job.workArea = kOpenArea;
    job.DeselectAllCurves();
    job.merging = 0;
    job.isTemplate = 0;
}

void Check(std::string_view bytes, JobForm form) {
    CorvaneData& job = Job();
    MakeOpenJob(job);
    const JobReadStatus status = ReadJobFromBytes(bytes, job, form);
    Require(status.offset <= bytes.size(), "the reader stops within its input");
    if (!status.applied) {
        Require(status.outcome != JobReadOutcome::Complete, "a complete read is taken over");
        Require(job.layers.GetSize() == 1 && job.layers.GetAt(0)->Name == "Open job" &&
                    !job.layers.GetAt(0)->HasCurves(),
                "a failed read leaves the layers");
        Require(job.workArea.left == kOpenArea.left && job.workArea.top == kOpenArea.top &&
                    job.workArea.right == kOpenArea.right &&
                    job.workArea.bottom == kOpenArea.bottom,
                "a failed read leaves the work area");
        return;
    }
    Require(status.outcome == JobReadOutcome::Complete || form == JobForm::Normal,
            "a damaged undo file changes nothing");
    if (status.outcome != JobReadOutcome::Complete) {
        // A damaged file's job (a format error, or a cut once a layer was begun) keeps its work
        // area as read; reading it back whole widens a flat one.
        GRect& area = job.workArea;
        if (int64_t{area.right} - area.left < 1) {
            area.right = ClampToInt32(int64_t{area.left} + 1000);
        }
        if (int64_t{area.top} - area.bottom < 1) {
            area.top = ClampToInt32(int64_t{area.bottom} + 1000);
        }
    }
    const std::string first = Written(job, form);
    const std::string kept = Canonical(job, form);
    MakeOpenJob(job);
    const JobReadStatus again = ReadJobFromBytes(first, job, form);
    Require(again.outcome == JobReadOutcome::Complete && again.offset == first.size(),
            "what was written reads back whole");
    Require(Canonical(job, form) == kept, "a job read back is the job that was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, JobForm::Normal);
    Check(bytes, JobForm::Undo);
    return 0;
}
