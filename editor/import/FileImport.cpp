#include "editor/import/FileImport.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "common/core/Messages.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace {

const char* const kUnnamedLayer = "Unnamed";
// The number an unexpected failure is reported with.
constexpr int kUnknownErrorNumber = 9999;

uint64_t pointBudget = FileImport::kPointBudget;

}  // namespace

FileImport::FileImport(ImportTarget& target) : target_(target) {}

FileImport::~FileImport() = default;

void FileImport::SetPointBudget(uint64_t points) {
    pointBudget = points;
}

void FileImport::ChargePoints(uint64_t count) {
    if (count + kCurveCharge > pointBudget - std::min(pointsTaken_, pointBudget)) {
        budgetExceeded_ = true;
        throw std::bad_alloc();
    }
    pointsTaken_ += count + kCurveCharge;
}

void FileImport::CheckPendingPoints(uint64_t pending, uint64_t added) {
    // A single curve of millions of points (a spline, an arc, a long path) costs memory
    // before it is ended: it is stopped as it grows, not after.
    if (pending + added + kCurveCharge > pointBudget - std::min(pointsTaken_, pointBudget)) {
        budgetExceeded_ = true;
        throw std::bad_alloc();
    }
}

std::unique_ptr<GCurve> FileImport::TakePendingCurve() {
    std::unique_ptr<GCurve> curve = std::move(pendingCurve_);
    if (curve) {
        ChargeCurve(*curve);
    }
    return curve;
}

int32_t FileImport::AddLayer(const std::string& name, const COLORREF* color,
                             const int32_t* lineType, const int32_t* flags) {
    selectedName_.reset();
    return target_.GetLayer(name, color, lineType, flags);
}

void FileImport::SelectLayer(const std::string& name) {
    // Drawings name the same layer entity after entity; while no layer is added the last
    // answer holds.
    if (selectedName_ && *selectedName_ == name) {
        currentLayer_ = selectedLayer_;
        return;
    }
    currentLayer_ = target_.FindLayer(name);
    if (currentLayer_ < 0) {
        currentLayer_ = AddLayer(kUnnamedLayer);
        return;
    }
    selectedName_ = name;
    selectedLayer_ = currentLayer_;
}

void FileImport::BeginCurve(int32_t type, bool closed) {
    if (pendingCurve_) {
        EndCurve();
    }
    pendingCurve_ = std::make_unique<GCurve>(type, closed);
}

void FileImport::EndCurve(std::optional<bool> closed) {
    if (!pendingCurve_) {
        return;
    }
    std::unique_ptr<GCurve> curve = std::move(pendingCurve_);
    if (closed.has_value()) {
        curve->SetClosed(*closed);
    }
    curve->Compact();
    if (curve->GetCount() > 1 && currentLayer_ >= 0) {
        ChargeCurve(*curve);
        target_.AddCurve(currentLayer_, std::move(curve));
        ++curvesHandedOver_;
    }
}

void FileImport::RemoveLayer(int32_t layer) {
    target_.RemoveLayer(layer);
    selectedName_.reset();
    if (currentLayer_ == layer) {
        currentLayer_ = -1;
    } else if (currentLayer_ > layer) {
        --currentLayer_;
    }
}

void FileImport::DiscardCurve() {
    pendingCurve_.reset();
}

void FileImport::AddPoint(int32_t x, int32_t y, int32_t type, uint8_t flag) {
    if (pendingCurve_) {
        CheckPendingPoints(pendingCurve_->GetCount());
        pendingCurve_->AddPoint(GPoint(x, y, type, flag));
    }
}

std::string FileImport::ReadErrorText(const std::string& path, const std::string& cause) {
    std::string text = LoadResString(editor_ids::kStrErrorReading) + path + "\"";
    if (!cause.empty()) {
        text += "\n" + cause;
    }
    return text;
}

void FileImport::ShowReadError(const std::string& path, const std::string& cause) {
    AfxMessageBox(ReadErrorText(path, cause), MB_OK);
}

std::string FileImport::StoppedCause() const {
    return budgetExceeded_ ? LoadResString(editor_ids::kStrDrawingTooLarge) : UnknownErrorCause();
}

std::string FileImport::UnknownErrorCause() {
    std::string format = LoadResString(editor_ids::kStrUnknownError);
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), kUnknownErrorNumber);
    return text;
}
