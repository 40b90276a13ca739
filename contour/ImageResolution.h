#pragma once

// The resolution an image file gives for its pixels: BMP pixels per metre, the JFIF density of
// a JPEG file, the TIFF resolution tags, the PCX dots per inch. MacPaint pictures and files
// that give none (or a value beyond reason) are taken at 72 dots per inch.
#include <istream>

#include "contour/ImageKind.h"

struct ImageResolution {
    static constexpr double kDefaultDpi = 72.0;

    double x = kDefaultDpi;  // dots per inch
    double y = kDefaultDpi;
};

// Reads the resolution from the image's header in file (positioned anywhere).
ImageResolution ReadImageResolution(ImageKind kind, std::istream& file);
