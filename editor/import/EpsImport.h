#pragma once

// The reader of Adobe Illustrator files and of Encapsulated PostScript written in the
// Illustrator script dialect (also what the PostScript converter and the bitmap tracer
// write). It runs no PostScript: it checks the first line and the header comments, skips the
// prolog and setup, and interprets the page script's path, colour and layer operators. Every
// path becomes a curve; its paint only decides its colour, and the curves are grouped by
// Illustrator layer and colour into the job's layers.
//
// A file is taken whole or not at all: on any failure a message box tells why, and no curve
// reaches the job.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/import/EpsColor.h"
#include "editor/import/EpsCurveRecord.h"
#include "editor/import/FileImport.h"

class EpsScanner;
struct EpsInput;

// The import's result codes.
enum class EpsCode : int32_t {
    kOk = 0,
    kOutOfMemory = 1,
    kFileNotFound = 3,
    kNotValidEps = 4,
    kFormatError = 6,
    // Placed art begins: the interpreter of the enclosing script pauses while it is read.
    kNested = 100,
};

// How the last import ended.
struct EpsImportStatus {
    EpsCode code = EpsCode::kOk;
    // Where reading stood: the offset of the last token read, in the file then being read.
    uint64_t offset = 0;
    std::filesystem::path file;
    // The message shown; empty when the import succeeded.
    std::string message;
};

class EpsImport : public FileImport {
public:
    // Creator kinds of the header (0: unknown).
    static constexpr int32_t kCreatorHundredths = 6;  // coordinates in hundredths of a point
    // Micrometres per point.
    static constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

    explicit EpsImport(ImportTarget& target);
    ~EpsImport() override;

    bool Import(const std::filesystem::path& path) override;
    // The same for bytes in memory or a stream; name stands for the file in messages, and
    // placed files are looked for in its folder.
    bool ImportBytes(std::string_view bytes, const std::filesystem::path& name);
    bool ImportStream(std::istream& stream, const std::filesystem::path& name);
    const EpsImportStatus& Status() const { return status_; }

    // The creator kind of the header scanned last.
    int32_t CreatorKind() const { return creatorKind_; }

    // Services of the interpreter.
    // Ends the pending curve: a closing point when closing and its ends differ, the closed
    // flag, the 0.01 scale of creator kind 6; kept in a new record (colour none). Returns the
    // record's index, -1 when no curve was pending.
    int32_t StoreCurve(bool close);
    // The colour's index in the import's colour table (colours alike in kind, components and
    // layer name share one), added when missing. Index 0 is the colour none.
    int32_t InternColor(const EpsColor& color);
    // Gives the record the colour of that table index; nothing for a deleted record.
    void SetCurveColor(int32_t index, int32_t color);
    // A new record holding a copy of the record's curve and colour; its index, or -1 for a
    // deleted record.
    int32_t DuplicateCurve(int32_t index);
    // Moves the record to the end of the array: its slot empties. The new index, or -1 for a
    // deleted record.
    int32_t MoveToEnd(int32_t index);
    // Deletes the record and its curve; its slot stays, empty.
    void DeleteRecord(int32_t index);
    // The record at index; null for an empty slot or an index out of range.
    const EpsCurveRecord* Record(int32_t index) const;
    int32_t RecordCount() const { return static_cast<int32_t>(records_.size()); }

    // Makes the pending curve; its points follow through AddScriptPoint. A curve still
    // pending is dropped.
    void BeginScriptCurve();
    // Adds a point of the pending curve in micrometres.
    void AddScriptPoint(int32_t x, int32_t y, int32_t type) {
        if (pathPending_) {
            CheckPendingPoints(pendingPoints_.size());
            pendingPoints_.emplace_back(x, y, type, 0);
        }
    }

    EpsScanner& Scanner() { return *scanner_; }

private:
    bool ReadInput(const EpsInput& input);
    EpsCode Recognize(const EpsInput& input);
    EpsCode ReadFile(const EpsInput& input);
    // Interprets the page script from the header scan on, and every placed art in it.
    EpsCode Interpret();
    void GroupIntoLayers();
    void Fail(EpsCode code);
    // The budget stopped the reading: the message names the file and says it is too large.
    void FailTooLarge(const std::filesystem::path& path);
    void DropPendingPath();

    std::unique_ptr<EpsScanner> scanner_;
    // Growable; a deleted record leaves an empty slot, so indices stay valid.
    std::vector<EpsCurveRecord> records_;
    // The colours the records point at, each once; 0 is the colour none.
    std::vector<EpsColor> colors_;
    std::unordered_map<std::string, int32_t> colorIndex_;
    // The points of the path being built, gathered here so that its curve is allocated once
    // at its final size.
    std::vector<GPoint> pendingPoints_;
    bool pathPending_ = false;
    int32_t creatorKind_ = 0;
    EpsImportStatus status_;
};
