#pragma once

// A GDC job walked item by item: the index file, and per entry its header and vector files,
// opened when the entry is taken and closed at the end of its data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/import/GdcHeaderFile.h"
#include "editor/import/GdcIndexFile.h"
#include "editor/import/GdcItem.h"
#include "editor/import/GdcVectorFile.h"

class GdcJob {
public:
    explicit GdcJob(const std::filesystem::path& indexPath);

    // Fills the next item: the next entry's files opened, or a point or marker of the current
    // entry's vector file (point types mapped). False when the job has ended: the list of
    // entries ended, or an entry's header or vector file could not be opened.
    bool Next(GdcItem& item);

    // The current entry's name and pen; an empty name when there is no index.
    const std::string& GetEntryName() const;
    int16_t GetEntryPen() const;
    // The current element's kind and whether it is open.
    int32_t ElementKind() const { return vector_ ? vector_->ElementKind() : 0; }
    bool ElementOpen() const { return vector_ ? vector_->ElementOpen() : true; }

    const GdcIndexFile& Index() const { return index_; }
    // The file that ended the job because it could not be opened (empty when none did), and
    // its file error cause.
    const std::filesystem::path& FailedPath() const { return failedPath_; }
    int32_t FailedCause() const { return failedCause_; }

private:
    GdcIndexFile index_;
    std::unique_ptr<GdcHeaderFile> header_;
    std::unique_ptr<GdcVectorFile> vector_;
    std::filesystem::path failedPath_;
    int32_t failedCause_ = 0;
};
