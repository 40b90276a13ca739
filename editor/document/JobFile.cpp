#include "editor/document/JobFile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/core/Messages.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/CurveBlock.h"
#include "editor/document/CurveSerializeCallback.h"
#include "editor/document/JobFileFormat.h"
#include "editor/document/ViewHints.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/ui/CArchive.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

using namespace job_file;

namespace {

constexpr int32_t kSmallestWorkArea = 1000;  // micrometres, for an edge pair closer than 1

// --- Writing --------------------------------------------------------------------------------

class JobWriter {
public:
    // isSelected given: the undo form.
    JobWriter(CArchive& archive, std::function<bool(uint32_t)> isSelected)
        : archive_(archive), isSelected_(std::move(isSelected)) {}

    void WriteLayers(const Layers& layers, bool withoutCurves) {
        WritePair(archive_, kCount, FormatNumber(layers.GetSize()));
        for (int32_t i = 0; i < layers.GetSize(); ++i) {
            archive_ << BlockBegin(kBlockLayer);
            WriteLayer(*layers.GetAt(i), withoutCurves);
            archive_ << BlockEnd(kBlockLayer);
        }
    }

    void WriteLayer(const Layer& layer, bool withoutCurves) {
        WritePair(archive_, "Name", layer.Name);
        WritePair(archive_, "Color", FormatUnsigned(layer.Color));
        WritePair(archive_, "LineType", FormatNumber(layer.LineType));
        WritePair(archive_, "Flags", FormatNumber(layer.Flags));
        WritePair(archive_, kSelected, layer.Selected != 0 ? "1" : "0");
        const std::pair<const char*, int32_t> parameters[] = {
            {"Pen", layer.Pen},
            {"Velocity", layer.Velocity},
            {"Velocity2", layer.Velocity2},
            {"Acceleration", layer.Acceleration},
            {"Acceleration2", layer.Acceleration2},
            {"Pressure", layer.Pressure},
            {"ZUp", layer.ZUp},
            {"ZDown", layer.ZDown},
            {"Wait1", layer.Wait1},
            {"Wait2", layer.Wait2},
            {"Wait3", layer.Wait3},
            {"Wait4", layer.Wait4},
        };
        for (const auto& [key, value] : parameters) {
            WritePair(archive_, key, FormatNumber(value));
        }
        WritePair(archive_, "Tool", layer.Tool);
        WritePair(archive_, "LaserPower", FormatNumber(layer.LaserPower));
        WritePair(archive_, "MinimalLaser", FormatNumber(layer.MinimalLaser));
        WritePair(archive_, "LaserFrequency", FormatNumber(layer.LaserFrequency));
        if (layer.HasCurves() && !withoutCurves) {
            archive_ << BlockBegin(kBlockCurveTree);
            WriteCurves(layer);
            archive_ << BlockEnd(kBlockCurveTree);
        }
    }

    void WriteCurves(const Layer& layer) {
        if (!layer.HasCurves()) {
            return;
        }
        // Nested curves before the curve that holds them: reading nests each outer curve
        // around the ones already read.
        CurveSerializeCallback writer(archive_, isSelected_);
        layer.CurveTree->RunThrough(writer, true);
    }

private:
    CArchive& archive_;
    std::function<bool(uint32_t)> isSelected_;
};

// --- Reading --------------------------------------------------------------------------------

// A job read on its own, before it goes to the open one.
struct ReadContent {
    Layers layers;
    GRect workArea;
    // Undo form: each curve's node and stored selection, applied once the job is taken over.
    std::vector<std::pair<const GCurveTree*, bool>> selections;
};

class JobReader {
public:
    JobReader(CArchive& archive, JobForm form) : archive_(archive), form_(form) {}

    ReadResult ReadJobLevel(ReadContent& content) {
        GRect& area = content.workArea;
        LevelReaders readers;
        readers.onValue = [&](const std::string& key, const std::string& value) {
            const int32_t number = ParseNumber(value);
            if (key == kWorkAreaMinX) {
                area.left = number;
            } else if (key == kWorkAreaMinY) {
                area.bottom = number;
            } else if (key == kWorkAreaMaxX) {
                area.right = number;
            } else if (key == kWorkAreaMaxY) {
                area.top = number;
            } else if (key == kSizeX && number != 0) {
                area.right = ClampToInt32(int64_t{area.left} + number);
            } else if (key == kSizeY && number != 0) {
                area.top = ClampToInt32(int64_t{area.bottom} + number);
            }
            return ReadResult::Complete;
        };
        readers.onBlock = [&](const std::string& name, bool& known) {
            known = name == kBlockLayers;
            return known ? ReadLayers(content) : ReadResult::Complete;
        };
        return ReadLevel(archive_, kDataEnd, readers, error_);
    }

    ReadResult ReadLayers(ReadContent& content) {
        LevelReaders readers;
        readers.onBlock = [&](const std::string& name, bool& known) {
            known = name == kBlockLayer;
            if (!known) {
                return ReadResult::Complete;
            }
            // The layer joins the list before its pairs are read: a layer that breaks off
            // keeps what was read of it.
            const int32_t index = content.layers.Add(std::make_unique<Layer>("Unnamed", 0u, 0, 0));
            return ReadLayer(*content.layers.GetAt(index), content);
        };
        return ReadLevel(archive_, BlockEnd(kBlockLayers), readers, error_);
    }

    ReadResult ReadLayer(Layer& layer, ReadContent& content) {
        LevelReaders readers;
        readers.onValue = [&](const std::string& key, const std::string& value) {
            StoreLayerValue(layer, key, value);
            return ReadResult::Complete;
        };
        readers.onBlock = [&](const std::string& name, bool& known) {
            known = name == kBlockCurveTree;
            return known ? ReadCurveTree(layer, content) : ReadResult::Complete;
        };
        return ReadLevel(archive_, BlockEnd(kBlockLayer), readers, error_);
    }

    ReadResult ReadCurveTree(Layer& layer, ReadContent& content) {
        LevelReaders readers;
        readers.onBlock = [&](const std::string& name, bool& known) {
            known = name == kBlockCurve;
            return known ? ReadCurve(layer, content) : ReadResult::Complete;
        };
        return ReadLevel(archive_, BlockEnd(kBlockCurveTree), readers, error_);
    }

    ReadResult ReadCurve(Layer& layer, ReadContent& content) {
        // A curve is closed and of type 4 unless its block says otherwise.
        auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
        bool selected = false;
        int32_t number = -1;
        const ReadResult result = ReadCurveBlock(archive_, *curve, selected, number, error_);
        if (result != ReadResult::Complete) {
            return result;
        }
        const bool undoForm = form_ == JobForm::Undo;
        auto* node = new GCurveTree(undoForm ? static_cast<uint32_t>(number) : 0u);
        node->tag = 0;
        node->curve = curve.release();
        if (undoForm) {
            content.selections.emplace_back(node, selected);
        }
        layer.AddCurveTree(node);
        return ReadResult::Complete;
    }

    const FormatErrorAt& Error() const { return error_; }

private:
    static void StoreLayerValue(Layer& layer, const std::string& key, const std::string& value) {
        if (key == "Name") {
            layer.Name = value;
        } else if (key == "Tool") {
            layer.Tool = value;
        } else if (key == "Color") {
            layer.Color = ParseUnsigned(value);
        } else if (key == kSelected) {
            layer.Selected = ParseNumber(value) != 0 ? 1 : 0;
        } else if (int32_t* field = NumberField(layer, key)) {
            *field = ParseNumber(value);
        }
    }

    static int32_t* NumberField(Layer& layer, const std::string& key) {
        const std::pair<const char*, int32_t*> fields[] = {
            {"LineType", &layer.LineType},
            {"Flags", &layer.Flags},
            {"Pen", &layer.Pen},
            {"Velocity", &layer.Velocity},
            {"Velocity2", &layer.Velocity2},
            {"Acceleration", &layer.Acceleration},
            {"Acceleration2", &layer.Acceleration2},
            {"Pressure", &layer.Pressure},
            {"ZUp", &layer.ZUp},
            {"ZDown", &layer.ZDown},
            {"Wait1", &layer.Wait1},
            {"Wait2", &layer.Wait2},
            {"Wait3", &layer.Wait3},
            {"Wait4", &layer.Wait4},
            {"LaserPower", &layer.LaserPower},
            {"MinimalLaser", &layer.MinimalLaser},
            {"LaserFrequency", &layer.LaserFrequency},
        };
        for (const auto& [name, field] : fields) {
            if (key == name) {
                return field;
            }
        }
        return nullptr;
    }

    CArchive& archive_;
    JobForm form_;
    FormatErrorAt error_;
};

std::function<bool(uint32_t)> selectionOf(const CorvaneData& data, JobForm form) {
    if (form != JobForm::Undo) {
        return {};
    }
    return [&data](uint32_t number) { return data.IsCurveSelected(number); };
}

// A work area of no width or height gets one of 1000 micrometres once the whole job was read.
// A job taken over after a format error keeps the work area as read (the views fit a work
// area of no width or height as one of 1 micrometre).
void giveWorkAreaASize(GRect& area) {
    if (int64_t{area.right} - area.left < 1) {
        area.right = ClampToInt32(int64_t{area.left} + kSmallestWorkArea);
    }
    if (int64_t{area.top} - area.bottom < 1) {
        area.top = ClampToInt32(int64_t{area.bottom} + kSmallestWorkArea);
    }
}

// The read job becomes the open one, or joins it while merging.
void TakeOver(CorvaneData& data, ReadContent& content, JobReadOutcome outcome) {
    if (outcome == JobReadOutcome::Complete) {
        giveWorkAreaASize(content.workArea);
    }
    if (data.merging == 0) {
        data.layers.RemoveAll(false);
    }
    while (!content.layers.IsEmpty()) {
        data.layers.Add(content.layers.Detach(0));
    }
    data.workArea = content.workArea;
    for (const auto& [node, selected] : content.selections) {
        data.SelectCurve(node, selected, false);
    }
}

// The undo form's stored selection, for the readers of a single level that read straight into
// the job: it goes to the job of the archive's document.
void applySelections(const CArchive& archive, const ReadContent& content) {
    auto* document = dynamic_cast<CCorvaneDoc*>(archive.m_pDocument);
    if (document == nullptr) {
        return;
    }
    for (const auto& [node, selected] : content.selections) {
        document->data.SelectCurve(node, selected, false);
    }
}

// "Format error in file", with the file's name in quotes when the archive has one.
std::string FormatErrorText(const std::string& fileName) {
    std::string text = LoadResString(editor_ids::kStrFormatError);
    if (!fileName.empty()) {
        text += " \"" + ui::DisplayPath(fileName) + "\"";
    }
    return text;
}

JobReadOutcome outcomeOf(const CArchiveException& exception) {
    return exception.m_cause == CArchiveException::endOfFile ? JobReadOutcome::EarlyEnd
                                                             : JobReadOutcome::BadLength;
}

}  // namespace

void WriteJob(CArchive& archive, const CorvaneData& data, JobForm form) {
    WritePair(archive, kWorkAreaMinX, FormatNumber(data.workArea.left));
    WritePair(archive, kWorkAreaMinY, FormatNumber(data.workArea.bottom));
    WritePair(archive, kWorkAreaMaxX, FormatNumber(data.workArea.right));
    WritePair(archive, kWorkAreaMaxY, FormatNumber(data.workArea.top));
    archive << BlockBegin(kBlockLayers);
    // An undo step must bring the curves back even in a template.
    const bool withoutCurves = data.isTemplate != 0 && form != JobForm::Undo;
    JobWriter(archive, selectionOf(data, form)).WriteLayers(data.layers, withoutCurves);
    archive << BlockEnd(kBlockLayers);
    archive << std::string(kDataEnd);
}

JobReadStatus ReadJob(CArchive& archive, CorvaneData& data, JobForm form) {
    JobReadStatus status;
    ReadContent content;
    content.workArea = data.workArea;  // "SizeX" and "SizeY" build on the edges as they stand
    JobReader reader(archive, form);
    try {
        const ReadResult result = reader.ReadJobLevel(content);
        status.outcome =
            result == ReadResult::Complete ? JobReadOutcome::Complete : JobReadOutcome::FormatError;
    } catch (CArchiveException* exception) {
        status.outcome = outcomeOf(*exception);
        exception->Delete();
    }
    status.offset = archive.GetPosition();
    if (status.outcome == JobReadOutcome::FormatError) {
        status.offset = reader.Error().offset;
        status.entry = reader.Error().entry;
    }
    // A damaged job file gives back what was read before the damage as a new job: after a
    // format error always, after a cut or an impossible length once a layer was begun (with
    // nothing of a job read, the open one stays).
    const bool somethingRead =
        status.outcome == JobReadOutcome::FormatError ||
        (status.outcome != JobReadOutcome::Complete && !content.layers.IsEmpty());
    status.applied = status.outcome == JobReadOutcome::Complete ||
                     (somethingRead && form == JobForm::Normal && data.merging == 0);
    if (status.applied) {
        TakeOver(data, content, status.outcome);
    }
    return status;
}

JobReadStatus ReadJobFromBytes(std::string_view bytes, CorvaneData& data, JobForm form) {
    std::istringstream in{std::string(bytes)};
    CArchive archive(in);
    return ReadJob(archive, data, form);
}

void FinishJobRead(CorvaneData& data) {
    ResetProductionSettings();
    if (data.document != nullptr) {
        data.document->UpdateAllViews(nullptr, view_hints::kRefitLater, nullptr);
    }
}

JobForm FormOf(const CArchive& archive) {
    const auto* document = dynamic_cast<const CCorvaneDoc*>(archive.m_pDocument);
    return document != nullptr && document->undoStream != 0 ? JobForm::Undo : JobForm::Normal;
}

// --- The members that the job document stream gives the job's classes ---------------------

JobReadStatus SerializeJob(CArchive& archive, CorvaneData& data) {
    const JobForm form = FormOf(archive);
    if (archive.IsStoring()) {
        WriteJob(archive, data, form);
        return {};
    }
    const JobReadStatus status = ReadJob(archive, data, form);
    if (status.outcome == JobReadOutcome::Complete) {
        FinishJobRead(data);
        return status;
    }
    if (status.applied) {
        // What was read is the job now: the user hears which file was damaged, and the views
        // fit the kept job in as they fit any job read.
        AfxMessageBox(FormatErrorText(archive.GetFileName()), MB_ICONEXCLAMATION);
        if (data.document != nullptr) {
            data.document->UpdateAllViews(nullptr, view_hints::kRefitLater, nullptr);
        }
        return status;
    }
    switch (status.outcome) {
        case JobReadOutcome::FormatError:
            AfxMessageBox(FormatErrorText(archive.GetFileName()), MB_ICONEXCLAMATION);
            break;
        case JobReadOutcome::EarlyEnd:
            throw new CArchiveException(CArchiveException::endOfFile, archive.GetFileName());
        default:
            throw new CArchiveException(CArchiveException::badIndex, archive.GetFileName());
    }
    return status;
}

void CorvaneData::Serialize(CArchive& archive) {
    SerializeJob(archive, *this);
}

namespace {

// The writer of an archive in the form its document asks for.
JobWriter writerFor(CArchive& archive) {
    const auto* document = dynamic_cast<const CCorvaneDoc*>(archive.m_pDocument);
    return JobWriter(archive, document != nullptr ? selectionOf(document->data, FormOf(archive))
                                                  : std::function<bool(uint32_t)>());
}

// How a read of one level ends: the stored selection applied, a format error shown.
bool finishLevelRead(const CArchive& archive, const ReadContent& content, ReadResult result) {
    applySelections(archive, content);
    if (result != ReadResult::Complete) {
        MessageBoxId(0, editor_ids::kStrFormatError);
        return false;
    }
    return true;
}

}  // namespace

bool Layers::Serialize(CArchive& archive, bool withoutCurves) {
    if (archive.IsStoring()) {
        writerFor(archive).WriteLayers(*this, withoutCurves);
        return true;
    }
    ReadContent content;
    const ReadResult result = JobReader(archive, FormOf(archive)).ReadLayers(content);
    while (!content.layers.IsEmpty()) {
        Add(content.layers.Detach(0));
    }
    return finishLevelRead(archive, content, result);
}

bool Layer::Serialize(CArchive& archive, bool withoutCurves) {
    if (archive.IsStoring()) {
        writerFor(archive).WriteLayer(*this, withoutCurves);
        return true;
    }
    ReadContent content;
    const ReadResult result = JobReader(archive, FormOf(archive)).ReadLayer(*this, content);
    return finishLevelRead(archive, content, result);
}

bool Layer::SerializeCurveTree(CArchive& archive) {
    if (archive.IsStoring()) {
        writerFor(archive).WriteCurves(*this);
        return true;
    }
    ReadContent content;
    const ReadResult result = JobReader(archive, FormOf(archive)).ReadCurveTree(*this, content);
    return finishLevelRead(archive, content, result);
}

bool Layer::ReadCurve(CArchive& archive, GCurve* curve, bool& selected, int32_t& number) {
    if (curve == nullptr) {
        return false;
    }
    FormatErrorAt error;
    if (ReadCurveBlock(archive, *curve, selected, number, error) != ReadResult::Complete) {
        MessageBoxId(0, editor_ids::kStrFormatError);
        return false;
    }
    return true;
}
