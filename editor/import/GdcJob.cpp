/*
 * Turns the index, header and vector files into one flat run of items. Whether vector_ is set is
 * the state between calls: without it Next moves to the next entry and opens its files, with it
 * Next passes on one item. The end-of-data marker clears it, so the call after that marker takes
 * the next entry.
 */
#include "editor/import/GdcJob.h"

GdcJob::GdcJob(const std::filesystem::path& indexPath) : index_(indexPath) {
    if (!index_.IsOpen()) {
        failedPath_ = indexPath;
        failedCause_ = index_.ErrorCause();
    }
}

const std::string& GdcJob::GetEntryName() const {
    return index_.EntryName();
}

int16_t GdcJob::GetEntryPen() const {
    return index_.Pen();
}

bool GdcJob::Next(GdcItem& item) {
    item = GdcItem{};
    if (!vector_) {
        if (!index_.NextEntry()) {
            return false;
        }
        header_ = std::make_unique<GdcHeaderFile>(index_.HeaderPath());
        if (!header_->IsValid()) {
            failedPath_ = index_.HeaderPath();
            failedCause_ = header_->ErrorCause();
            header_.reset();
            return false;
        }
        vector_ = std::make_unique<GdcVectorFile>(index_.VectorPath());
        if (!vector_->IsValid()) {
            failedPath_ = index_.VectorPath();
            failedCause_ = vector_->ErrorCause();
            header_.reset();
            vector_.reset();
            return false;
        }
        item.x = GdcItem::kEntryOpened;
        return true;
    }
    item = vector_->NextPoint();
    // A marker's type stays 0; a point still carries the file's type byte, which is mapped here.
    if (!item.IsMarker()) {
        item.type = GdcVectorFile::MapPointType(item.type);
    }
    if (item.x == GdcItem::kEndOfData) {
        header_.reset();
        vector_.reset();
    }
    return true;
}
