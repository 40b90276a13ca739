#pragma once

// The base of every drawing reader. It owns the curve being built and knows the current
// layer; a format reader only decides what to feed. An importer lives for one import: made
// for its target, its unit factor set, Import called once, then deleted.
//
// Refusal rule, shared by every reader: Import shows its own messages and returns false only
// when it took nothing from the file (the file cannot be opened, is not of the reader's
// format, is refused whole, or the user cancelled the reader's dialog). The import command
// then puts the job back as it was. A partial read returns true: what reached the layers
// stays.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "common/geometry/GCurve.h"
#include "editor/import/ImportTarget.h"

class FileImport {
public:
    // Drawing units in inches until the import command sets the document's unit.
    static constexpr double kDefaultUnitFactor = 25400.0;

    explicit FileImport(ImportTarget& target);
    // A curve still pending is lost.
    virtual ~FileImport();
    FileImport(const FileImport&) = delete;
    FileImport& operator=(const FileImport&) = delete;

    // Reads the whole file; see the refusal rule above.
    virtual bool Import(const std::filesystem::path& path) = 0;

    // The index of the layer of that name (found without regard to case), appended when there
    // is none; each value given is stored into it. The current layer stays as it is.
    virtual int32_t AddLayer(const std::string& name, const COLORREF* color = nullptr,
                             const int32_t* lineType = nullptr, const int32_t* flags = nullptr);
    // Makes the layer of that name current; a name that is no layer selects the layer
    // "Unnamed", which is created when missing. No other layer is ever created here.
    virtual void SelectLayer(const std::string& name);
    // Ends a pending curve (through EndCurve, without a closed flag) and starts a new one.
    virtual void BeginCurve(int32_t type, bool closed);
    // Sets the closed flag when one is given, and hands a curve of two points or more to the
    // current layer; any other curve is deleted. No curve is pending afterwards.
    virtual void EndCurve(std::optional<bool> closed = std::nullopt);
    virtual void DiscardCurve();
    // Appends the point to the pending curve (an exact repeat of the last point is dropped
    // unless the curve keeps repeats); nothing without a pending curve.
    virtual void AddPoint(int32_t x, int32_t y, int32_t type, uint8_t flag);

    // What one import may hold in all, in bytes: every curve taken is charged what it holds in
    // memory, kCurveBytes for itself (the curve, its node in the layer's tree, its caches, the
    // allocator's share) and kPointBytes for each point. The budget is kMemoryFloor and
    // kMemoryPerFileByte for every byte of the drawing's own files, at most kMostMemory: a few
    // kilobytes of placements or index entries can ask for millions of curves, a large drawing
    // holds about what its size says.
    static constexpr uint64_t kCurveBytes = 640;
    static constexpr uint64_t kPointBytes = 24;
    static constexpr uint64_t kMemoryFloor = uint64_t{384} << 20;
    static constexpr uint64_t kMemoryPerFileByte = 4;
    static constexpr uint64_t kMostMemory = uint64_t{6} << 30;
    // What files placed in others, or named again and again by an index, may make a reader
    // read in all: kReadsPerFileByte times the bytes of the drawing's own files (each counted
    // once) and kReadAllowance more.
    static constexpr uint64_t kReadsPerFileByte = 16;
    static constexpr uint64_t kReadAllowance = uint64_t{4} << 20;
    // The floor and the share of the file's bytes of the imports from now on (kMemoryFloor
    // and kMemoryPerFileByte unless a test sets others).
    static void SetMemoryBudget(uint64_t floor, uint64_t perFileByte);
    // Counts one reading of a file of that many bytes: the first reading of each file adds
    // them to the drawing's own bytes, every reading to the bytes read. Throws std::bad_alloc
    // (the budget exceeded) when the readings go beyond their bound.
    void CountFileRead(const std::filesystem::path& file, uint64_t bytes);
    // Whether the import went beyond the budget: it stopped there, before taking the memory,
    // with the reader's message that the drawing is too large, and the import command takes
    // nothing of it.
    bool BudgetExceeded() const { return budgetExceeded_; }

    // Micrometres per drawing unit.
    void SetUnitFactor(double factor) { unitFactor_ = factor; }
    double UnitFactor() const { return unitFactor_; }
    int32_t CurrentLayer() const { return currentLayer_; }
    const GCurve* PendingCurve() const { return pendingCurve_.get(); }
    // The curves EndCurve has handed to a layer so far: whether the import took anything.
    uint64_t CurvesHandedOver() const { return curvesHandedOver_; }

    // The text of a reader's failure: "Error reading "path"", then a line break and the cause
    // when there is one.
    static std::string ReadErrorText(const std::string& path, const std::string& cause);
    // Shows that text in a plain message box (OK button, no icon).
    static void ShowReadError(const std::string& path, const std::string& cause);
    // The cause of an unexpected failure: "Unknown error: 9999".
    static std::string UnknownErrorCause();
    // The cause a reader gives when its reading stopped on an exception: the drawing is too
    // large when the budget stopped it, else the unexpected failure.
    std::string StoppedCause() const;

protected:
    GCurve* pendingCurve() { return pendingCurve_.get(); }
    // Hands the pending curve to the reader, which ends it its own way; none is pending then.
    // Throws std::bad_alloc when the curve goes beyond the budget.
    std::unique_ptr<GCurve> TakePendingCurve();
    ImportTarget& target() { return target_; }
    const ImportTarget& Target() const { return target_; }
    // Counts the curve against the budget; throws std::bad_alloc when it goes beyond.
    void ChargeCurve(const GCurve& curve) { ChargePoints(curve.GetCount()); }
    // The same for a curve of that many points.
    void ChargePoints(uint64_t count);
    // Stops the import as beyond its budget (a bound the reader keeps itself).
    void MarkBudgetExceeded() { budgetExceeded_ = true; }
    // Checks, before points are added to a curve still being built that holds pending points
    // already, that the curve would still fit once taken; throws std::bad_alloc when not. The
    // points are counted for good when the curve is taken.
    void CheckPendingPoints(uint64_t pending, uint64_t added = 1);
    // The bytes a curve of that many points holds.
    static uint64_t CurveBytes(uint64_t points) { return kCurveBytes + points * kPointBytes; }
    // The budget as the files read so far allow it.
    uint64_t MemoryBudget() const;
    // Deletes the layer; the current layer follows it to its new index (none when it was the
    // one deleted).
    void RemoveLayer(int32_t layer);

private:
    ImportTarget& target_;
    int32_t currentLayer_ = -1;
    std::unique_ptr<GCurve> pendingCurve_;
    double unitFactor_ = kDefaultUnitFactor;
    uint64_t curvesHandedOver_ = 0;
    // The bytes the curves taken hold.
    uint64_t bytesTaken_ = 0;
    bool budgetExceeded_ = false;
    // The files read so far (as their canonical paths), their bytes, and the bytes of every
    // reading.
    std::set<std::string> filesRead_;
    uint64_t ownBytes_ = 0;
    uint64_t bytesRead_ = 0;
    // The name last found by SelectLayer and its layer; forgotten when a layer is added.
    std::optional<std::string> selectedName_;
    int32_t selectedLayer_ = -1;
};
