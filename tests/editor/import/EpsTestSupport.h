#pragma once

// Writing small Illustrator files for the reader tests, and reading back what the reader
// produced: layers, their colours and their curves in arrival order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "editor/import/EpsImport.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/support/CurveTestKit.h"

namespace test {

inline constexpr const char* kIllustrator = "Adobe Illustrator(R) 8.0";

// The header an Illustrator file needs before its page script.
inline std::string AiHeader(const std::string& creator = kIllustrator) {
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%Creator: " +
           creator +
           "\n"
           "%%BoundingBox: 0 0 612 792\n"
           "%%EndComments\n"
           "%%BeginProlog\n"
           "/Adobe_packedarray 5 dict dup begin end def\n"
           "%%EndProlog\n"
           "%%BeginSetup\n"
           "Adobe_packedarray /initialize get exec\n"
           "%%EndSetup\n";
}

// A whole file: the header, the script and the trailer.
inline std::string AiFile(const std::string& script, const std::string& creator = kIllustrator) {
    return AiHeader(creator) + script + "\n%%PageTrailer\n%%Trailer\n%%EOF\n";
}

// A layer as a test compares it: name, colour and every curve in arrival order, each as
// "x,y,type,flag ... closed|open".
struct LayerShape {
    std::string name;
    COLORREF color = 0;
    std::vector<std::string> curves;
    bool operator==(const LayerShape&) const = default;
};

inline void PrintTo(const LayerShape& layer, std::ostream* out) {
    *out << "\n  " << layer.name << " colour " << std::hex << layer.color << std::dec << ":";
    for (const std::string& curve : layer.curves) {
        *out << "\n    " << curve;
    }
}

// One import into a recording target, with its messages caught by a headless host and shown
// in English.
class EpsRun {
public:
    EpsRun() : importer(target) {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }

    bool Read(const std::string& text, const std::filesystem::path& name = "test.ai") {
        result = importer.ImportBytes(text, name);
        return result;
    }
    bool ReadScript(const std::string& script, const std::string& creator = kIllustrator) {
        return Read(AiFile(script, creator));
    }
    bool ReadFile(const std::filesystem::path& path) {
        result = importer.Import(path);
        return result;
    }

    std::vector<LayerShape> Layers() const {
        std::vector<LayerShape> layers;
        for (const RecordedLayer& layer : target.layers) {
            LayerShape shape{layer.name, layer.color.value_or(0xFFFFFFFF), {}};
            for (const GCurve* curve : layer.arrived) {
                shape.curves.push_back(curvetest::CurveText(*curve));
            }
            layers.push_back(shape);
        }
        return layers;
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    ui::HeadlessHost host;
    RecordingImportTarget target;
    EpsImport importer;
    bool result = false;
};

}  // namespace test
