#include "editor/import/EpsImport.h"

#include <new>
#include <unordered_map>

#include "common/core/Messages.h"
#include "common/geometry/GMatrix.h"
#include "editor/import/EpsIllustrator.h"
#include "editor/import/EpsScanner.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace {

constexpr int32_t kCurveType = 2;  // repeats of a point are kept
constexpr const char* kDefaultLayer = "AI";
// How many curves ahead of the one handed over the grouping asks for.
constexpr size_t kPrefetchDistance = 8;

// Kind, components and layer name as one text, for grouping.
std::string GroupKey(const EpsColor& color) {
    std::string key(20, '\0');
    const int32_t values[5] = {color.kind, color.components[0], color.components[1],
                               color.components[2], color.components[3]};
    for (int i = 0; i < 5; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            key[static_cast<size_t>(i * 4 + byte)] =
                static_cast<char>(static_cast<uint32_t>(values[i]) >> (8 * byte));
        }
    }
    return key + color.layerName;
}

uint32_t MessageOf(EpsCode code) {
    switch (code) {
        case EpsCode::kOutOfMemory:
            return editor_ids::kStrOutOfMemory;
        case EpsCode::kFileNotFound:
            return editor_ids::kStrFileNotFound;
        case EpsCode::kNotValidEps:
            return editor_ids::kStrNotValidEps;
        default:
            return editor_ids::kStrFormatError;
    }
}

}  // namespace

EpsImport::EpsImport(ImportTarget& target)
    : FileImport(target), scanner_(std::make_unique<EpsScanner>()) {}

EpsImport::~EpsImport() = default;

bool EpsImport::Import(const std::filesystem::path& path) {
    EpsInput input;
    input.path = path;
    return ReadInput(input);
}

bool EpsImport::ImportBytes(std::string_view bytes, const std::filesystem::path& name) {
    EpsInput input;
    input.path = name;
    input.bytes = bytes;
    input.inMemory = true;
    return ReadInput(input);
}

bool EpsImport::ImportStream(std::istream& stream, const std::filesystem::path& name) {
    EpsInput input;
    input.path = name;
    input.stream = &stream;
    input.streamStart = stream.tellg();
    input.inMemory = true;
    return ReadInput(input);
}

bool EpsImport::ReadInput(const EpsInput& input) {
    records_.clear();
    colors_.assign(1, EpsColor());
    colorIndex_.clear();
    colorIndex_.emplace(GroupKey(colors_[0]), EpsCurveRecord::kNoColor);
    DropPendingPath();
    status_ = {};
    status_.file = input.path;
    EpsCode code = EpsCode::kOk;
    try {
        code = Recognize(input);
        if (code == EpsCode::kOk) {
            code = ReadFile(input);
        }
    } catch (const std::bad_alloc&) {
        code = EpsCode::kOutOfMemory;
    } catch (const std::length_error&) {
        code = EpsCode::kOutOfMemory;
    }
    status_.offset = scanner_->TokenOffset();
    status_.file = scanner_->Path();
    scanner_->Close();
    // A subpath still open at the end of the script is not imported.
    DropPendingPath();
    if (code != EpsCode::kOk && BudgetExceeded()) {
        FailTooLarge(input.path);
        return false;
    }
    if (code != EpsCode::kOk) {
        Fail(code);
        return false;
    }
    GroupIntoLayers();
    records_.clear();
    colors_.clear();
    return true;
}

void EpsImport::FailTooLarge(const std::filesystem::path& path) {
    records_.clear();
    colors_.clear();
    status_.code = EpsCode::kOutOfMemory;
    status_.message = ReadErrorText(ui::DisplayPath(path), StoppedCause());
    AfxMessageBox(status_.message, MB_OK);
}

void EpsImport::Fail(EpsCode code) {
    records_.clear();
    colors_.clear();
    status_.code = code;
    uint32_t message = MessageOf(code);
    status_.message = LoadResString(message);
    MessageBoxId(0, message);
}

EpsCode EpsImport::Recognize(const EpsInput& input) {
    scanner_->ForgetPositions();
    if (!scanner_->Open(input)) {
        return EpsCode::kFileNotFound;
    }
    if (!scanner_->CheckHeader(true)) {
        return EpsCode::kFormatError;
    }
    std::string boundingBox;
    scanner_->ScanHeader(creatorKind_, boundingBox);
    scanner_->Close();
    return creatorKind_ >= 2 && creatorKind_ <= 7 ? EpsCode::kOk : EpsCode::kNotValidEps;
}

EpsCode EpsImport::ReadFile(const EpsInput& input) {
    if (!scanner_->Open(input)) {
        return EpsCode::kFileNotFound;
    }
    if (!scanner_->CheckHeader(true)) {
        return EpsCode::kFormatError;
    }
    return Interpret();
}

EpsCode EpsImport::Interpret() {
    std::string boundingBox;
    if (!scanner_->ScanHeader(creatorKind_, boundingBox)) {
        return EpsCode::kFormatError;
    }
    if (creatorKind_ < 2 || creatorKind_ > 7) {
        return EpsCode::kNotValidEps;
    }
    EpsIllustrator illustrator(*this, *scanner_);
    while (true) {
        auto code = static_cast<EpsCode>(illustrator.Run());
        if (code != EpsCode::kNested) {
            return code;
        }
        // Placed art: read by a fresh interpreter, then back to this script. A placed file is
        // read once for each placement, the files it places in turn as often again.
        if (scanner_->InOwnFile()) {
            CountFileRead(scanner_->Path(), scanner_->SourceLength());
        }
        code = Interpret();
        if (code != EpsCode::kOk) {
            return code;
        }
        code = static_cast<EpsCode>(scanner_->PopFile());
        if (code != EpsCode::kOk) {
            return code;
        }
    }
}

void EpsImport::BeginScriptCurve() {
    pendingPoints_.clear();
    pathPending_ = true;
}

void EpsImport::DropPendingPath() {
    pendingPoints_.clear();
    pathPending_ = false;
}

int32_t EpsImport::StoreCurve(bool close) {
    if (!pathPending_) {
        return -1;
    }
    pathPending_ = false;
    ChargePoints(pendingPoints_.size());
    const size_t count = pendingPoints_.size();
    const bool closing = close && count >= 2 && pendingPoints_.back() != pendingPoints_.front();
    auto curve = std::make_unique<GCurve>(kCurveType, false);
    curve->ReservePoints(count + (closing ? 1 : 0));
    for (const GPoint& point : pendingPoints_) {
        curve->AddPoint(point);
    }
    if (count >= 2) {
        if (closing) {
            const GPoint& first = pendingPoints_.front();
            curve->AddPoint(GPoint(first.x, first.y, kPointCorner, 0));
        }
        curve->SetClosed(close);
    }
    if (creatorKind_ == kCreatorHundredths) {
        GMatrix scale;
        scale.SetScale(0.01, 0.01);
        curve->Transform(scale);
    }
    curve->Compact();
    records_.emplace_back().curve = std::move(curve);
    return static_cast<int32_t>(records_.size() - 1);
}

const EpsCurveRecord* EpsImport::Record(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= records_.size() ||
        !records_[static_cast<size_t>(index)].curve) {
        return nullptr;
    }
    return &records_[static_cast<size_t>(index)];
}

int32_t EpsImport::InternColor(const EpsColor& color) {
    auto [found, added] =
        colorIndex_.try_emplace(GroupKey(color), static_cast<int32_t>(colors_.size()));
    if (added) {
        colors_.push_back(color.Unlinked());
    }
    return found->second;
}

void EpsImport::SetCurveColor(int32_t index, int32_t color) {
    if (Record(index) != nullptr) {
        records_[static_cast<size_t>(index)].color = color;
    }
}

int32_t EpsImport::DuplicateCurve(int32_t index) {
    const EpsCurveRecord* record = Record(index);
    if (record == nullptr) {
        return -1;
    }
    // A copy costs as much as the curve: art filled and stroked over and over, placed file
    // after file, is stopped by the budget before the copies take the memory.
    ChargeCurve(*record->curve);
    std::unique_ptr<GCurve> copy(record->curve->Clone());
    if (!copy) {
        throw std::bad_alloc();
    }
    const int32_t color = record->color;
    EpsCurveRecord& duplicate = records_.emplace_back();
    duplicate.curve = std::move(copy);
    duplicate.color = color;
    return static_cast<int32_t>(records_.size() - 1);
}

int32_t EpsImport::MoveToEnd(int32_t index) {
    if (Record(index) == nullptr) {
        return -1;
    }
    records_.emplace_back();  // may throw: the record is still in its slot then
    records_.back() = std::move(records_[static_cast<size_t>(index)]);
    return static_cast<int32_t>(records_.size() - 1);
}

void EpsImport::DeleteRecord(int32_t index) {
    if (Record(index) != nullptr) {
        records_[static_cast<size_t>(index)].curve.reset();
    }
}

void EpsImport::GroupIntoLayers() {
    // Groups in the order of their first record, each with its records in array order: the
    // same as repeated passes that each take the first waiting colour and all its matches,
    // without a pass per colour. Alike colours share a table index, so a record finds its
    // group by that index.
    struct Group {
        const EpsColor* color;
        std::vector<size_t> members;
    };
    std::vector<Group> groups;
    std::vector<int32_t> groupOfColor(colors_.size(), -1);
    for (size_t i = 0; i < records_.size(); ++i) {
        const EpsCurveRecord& record = records_[i];
        if (!record.curve) {
            continue;
        }
        int32_t& group = groupOfColor[static_cast<size_t>(record.color)];
        if (group < 0) {
            group = static_cast<int32_t>(groups.size());
            groups.push_back(Group{&colors_[static_cast<size_t>(record.color)], {}});
        }
        groups[static_cast<size_t>(group)].members.push_back(i);
    }

    // Per base name the counter to try first: names below it are already taken by layers
    // with curves, and layers only gain curves during the grouping.
    std::unordered_map<std::string, int32_t> firstCounter;
    for (const Group& group : groups) {
        const std::string base =
            group.color->layerName.empty() ? kDefaultLayer : group.color->layerName;
        int32_t& counter = firstCounter[base];
        std::string name;
        for (;; ++counter) {
            name = counter == 0 ? base : base + " " + std::to_string(counter);
            int32_t existing = target().FindLayer(name);
            if (existing < 0 || !target().HasCurveTree(existing)) {
                break;
            }
        }
        const COLORREF color = EpsToColorRef(*group.color);
        const int32_t layer = AddLayer(name, &color);
        const std::vector<size_t>& members = group.members;
        for (size_t k = 0; k < members.size(); ++k) {
            // The curves were made long before and are handed over one by one: each would
            // be fetched from memory only when the target takes it.
            if (k + kPrefetchDistance < members.size()) {
                __builtin_prefetch(records_[members[k + kPrefetchDistance]].curve.get());
            }
            target().AddCurve(layer, std::move(records_[members[k]].curve));
        }
    }
}
