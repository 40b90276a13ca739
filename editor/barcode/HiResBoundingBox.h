#pragma once

// The "%%HiResBoundingBox:" comment of an Illustrator job file: where the print lies in the
// file's own coordinates, which the barcode search needs to place the job.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

// llx, lly, urx, ury in micrometres.
struct JobBoundingBox {
    int32_t llx = 0;
    int32_t lly = 0;
    int32_t urx = 0;
    int32_t ury = 0;
};

// Looks at the first 10 lines only, each read up to 4 KiB (a longer line counts as several),
// for a line longer than 20 characters that begins "%%HiResBoundingBox:" in any case and holds
// four reals (points). True with the box in micrometres, rounded half away from zero; false
// (box cleared) when no such line is there, the file cannot be read or a value does not fit.
bool ReadHiResBoundingBox(std::istream& in, JobBoundingBox& box);
bool ReadHiResBoundingBox(const std::filesystem::path& path, JobBoundingBox& box);
