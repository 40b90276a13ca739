#pragma once

// The reader of GDC jobs. A job is a set of files in three parallel folder trees (see
// GdcIndexFile): the user picks the index, and every entry it lists becomes a layer named after
// the entry holding the entry's drawing elements as curves, while its registration marks
// become circles on a camera layer "REG_<entry>". Coordinates are whole micrometres; the unit
// factor is not used.
//
// A job read part way shows no message: what was read stays. A job that yields no entry at all
// (the index cannot be opened, its path lacks the "Y" folder, it lists no entry, or the first
// entry's files cannot be opened) is refused with "Error reading" and the path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "editor/import/FileImport.h"

// How the last import ended.
struct GdcImportStatus {
    enum class Outcome : int32_t {
        kRead = 0,     // every entry, or up to an entry whose files could not be opened
        kNoEntry = 1,  // refused: the job yielded no entry
    };
    Outcome outcome = Outcome::kRead;
    uint32_t entries = 0;              // entries whose files were opened
    std::filesystem::path failedPath;  // the file that ended the job, when one did
    std::string failedCause;           // why it could not be opened
};

class GdcImport : public FileImport {
public:
    // A registration mark is a circle of this diameter (micrometres) around its point.
    static constexpr int32_t kMarkDiameter = 25400;

    explicit GdcImport(ImportTarget& target);

    bool Import(const std::filesystem::path& path) override;
    const GdcImportStatus& Status() const { return status_; }

    // The layer colour of a pen (0x00BBGGRR) for pens 0 to 16, none for others.
    static std::optional<COLORREF> PenColor(int32_t pen);

private:
    void ReadJob(const std::filesystem::path& indexPath);

    GdcImportStatus status_;
};
