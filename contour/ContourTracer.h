#pragma once

// Tracing a two-level picture into outlines and writing them as the Illustrator script the
// job editor reads.
#include <string>

#include "contour/ImageResolution.h"
#include "contour/TraceBitmap.h"

// The file the tracer leaves in its output folder.
inline constexpr const char* kTracedFileName = "ContourFile.AI";

// Traces the drawing pixels with libpotrace (its default parameters) and writes every outline,
// outer or hole, as a closed subpath of lines and Bezier curves, filled black. Pixels become
// points by the resolution; coordinates are written in hundredths of a point under the creator
// "Pendrax PS2Velto", the converter's dialect. False with error set when tracing fails.
bool TraceToIllustrator(TraceBitmap& bitmap, const ImageResolution& resolution, std::string& text,
                        std::string& error);
