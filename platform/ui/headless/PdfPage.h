#pragma once

// A recorded page as a PDF document: what the headless host's printer "prints". The calls a
// RecordingDC kept (lines, polylines, rectangles, ellipses, fills, frames and text, each with
// the pen, brush, colours, font and mapping of its moment) become the path and text operators
// of one page as large as the device (its pixels at its resolution). Text is set in the
// standard Helvetica face with its Latin-1 letters. Focus rectangles (drawn by inverting, a
// screen matter), 3-D edges and bitmaps are left out.
#include <filesystem>
#include <iosfwd>
#include <system_error>

namespace ui {

class RecordingDC;

// Writes the page as a PDF 1.4 document onto out. False when the stream failed.
bool WritePdfPage(const RecordingDC& page, std::ostream& out);

// Writes the page to path through a temporary file renamed over it: on failure nothing is
// left at path (an older file stays as it was), error tells why and the result is false.
bool SavePdfPage(const RecordingDC& page, const std::filesystem::path& path,
                 std::error_code& error);

}  // namespace ui
