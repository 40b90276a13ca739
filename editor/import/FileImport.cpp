/*
 * Collects points into one pending curve for a format reader and hands finished curves to the
 * target's layers, while keeping the import within its memory and reading bounds. Starting a curve
 * ends the one before it, each added point is checked against the budget first, and ending a curve
 * charges it for good. An overrun found here sets budgetExceeded_ and throws std::bad_alloc, and
 * StoppedCause later uses that flag to choose the message.
 */
#include "editor/import/FileImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "common/core/Messages.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace {

const char* const kUnnamedLayer = "Unnamed";
// The number an unexpected failure is reported with.
constexpr int kUnknownErrorNumber = 9999;

// Shared by all importers and read afresh by each MemoryBudget call, so a change also reaches an
// import already running.
uint64_t memoryFloor = FileImport::kMemoryFloor;
uint64_t memoryPerFileByte = FileImport::kMemoryPerFileByte;

// a * b + c, saturated.
uint64_t MultiplyAdd(uint64_t a, uint64_t b, uint64_t c) {
    // Dividing instead of multiplying finds the overflow before it happens; b is tested first
    // because it is the divisor.
    if (b != 0 && a > (UINT64_MAX - c) / b) {
        return UINT64_MAX;
    }
    return a * b + c;
}

}  // namespace

FileImport::FileImport(ImportTarget& target) : target_(target) {}

FileImport::~FileImport() = default;

void FileImport::SetMemoryBudget(uint64_t floor, uint64_t perFileByte) {
    memoryFloor = floor;
    memoryPerFileByte = perFileByte;
}

uint64_t FileImport::MemoryBudget() const {
    // With the default values, 100 MiB of own files give 400 + 384 = 784 MiB. A floor set above
    // kMostMemory lifts the cap with it.
    return std::min(MultiplyAdd(ownBytes_, memoryPerFileByte, memoryFloor),
                    std::max(kMostMemory, memoryFloor));
}

void FileImport::ChargePoints(uint64_t count) {
    const uint64_t budget = MemoryBudget();
    // A curve of 1000 points costs 640 + 24000 = 24640 bytes. Limiting the count to the budget
    // keeps a huge count from wrapping the product under the default limits, and a limited count
    // still costs more than the budget.
    const uint64_t bytes = CurveBytes(std::min<uint64_t>(count, budget));
    // The room left is compared, not a sum, and the min keeps the subtraction from going below
    // zero if the budget was lowered meanwhile.
    if (bytes > budget - std::min(bytesTaken_, budget)) {
        budgetExceeded_ = true;
        throw std::bad_alloc();
    }
    bytesTaken_ += bytes;
}

void FileImport::CheckPendingPoints(uint64_t pending, uint64_t added) {
    // A single curve of millions of points (a spline, an arc, a long path) costs memory
    // before it is ended: it is stopped as it grows, not after.
    const uint64_t budget = MemoryBudget();
    // Nothing is added to bytesTaken_ here; ChargePoints does that once, when the curve is taken.
    const uint64_t bytes = CurveBytes(std::min<uint64_t>(pending + added, budget));
    if (bytes > budget - std::min(bytesTaken_, budget)) {
        budgetExceeded_ = true;
        throw std::bad_alloc();
    }
}

void FileImport::CountFileRead(const std::filesystem::path& file, uint64_t bytes) {
    std::error_code error;
    // The canonical path makes different spellings of one file count once in ownBytes_; if it
    // cannot be formed, the path as given serves as the key.
    std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    if (error) {
        key = file;
    }
    if (filesRead_.insert(key.string()).second) {
        ownBytes_ += bytes;
    }
    bytesRead_ += bytes;
    // A single file of 1 MiB allows 16 + 4 = 20 MiB of reading, so its 21st reading throws.
    if (bytesRead_ > MultiplyAdd(ownBytes_, kReadsPerFileByte, kReadAllowance)) {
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
    // The target may append a layer here, so the answer remembered by SelectLayer is dropped.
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
        // The fallback is not remembered under the requested name, so that name is looked up
        // afresh next time.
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
    // Moved out first, so no curve is pending even when ChargeCurve throws; the local pointer then
    // frees it.
    std::unique_ptr<GCurve> curve = std::move(pendingCurve_);
    if (closed.has_value()) {
        curve->SetClosed(*closed);
    }
    curve->Compact();
    // Counted after Compact, so the curve is judged and charged by the points it hands over.
    if (curve->GetCount() > 1 && currentLayer_ >= 0) {
        ChargeCurve(*curve);
        target_.AddCurve(currentLayer_, std::move(curve));
        ++curvesHandedOver_;
    }
}

void FileImport::RemoveLayer(int32_t layer) {
    target_.RemoveLayer(layer);
    // Layers behind the removed one move down, which can make the remembered index stale. With
    // layer 5 current, removing layer 3 makes it 4.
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
    // The resource text is itself the format and takes the number as an int; a result beyond 255
    // characters is cut.
    std::snprintf(text, sizeof text, format.c_str(), kUnknownErrorNumber);
    return text;
}
