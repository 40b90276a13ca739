#pragma once

// Where the barcode capture looks: the code printed beside a job with two small marks at its
// left end, and the twelve half-overlapping camera images taken along it. Positions are table
// coordinates in hundredths of a millimetre; the stored settings are micrometres.
//
// Nominally, from the code's origin O and its unit u (a quarter of the code's height), mark 1
// lies at O + (u, -3u) and mark 2 at O + (2u, -u). Once both are found (D and F), the images
// start with their left edge at mark 2's x, centred midway between the marks' heights, and
// follow the found marks' direction.
#include <cstdint>

#include "common/geometry/GIntPoint.h"

// What the capture expects before it has seen anything.
struct BarcodeNominal {
    GIntPoint origin;  // O
    int32_t unit = 0;  // u
    GIntPoint mark1;   // C
    GIntPoint mark2;   // E
};

// From the settings BarcodeX, BarcodeY (the code's position, 2.5 mm above its origin) and
// BarcodeH (the code's height), all micrometres.
BarcodeNominal NominalBarcode(int32_t barcodeX, int32_t barcodeY, int32_t barcodeH);

// The nominal geometry again from mark 1 (C) with the measured unit U: mark 2 at C + (U, 2U),
// the origin at C + (-U, 3U).
GIntPoint Mark2FromMark1(GIntPoint mark1, int32_t unit);
GIntPoint OriginFromMark1(GIntPoint mark1, int32_t unit);

// The images along the code, planned from the found marks.
struct BarcodeImagePlan {
    double rotation = 0;   // radians: found mark-to-mark direction less the nominal one
    double halfStepX = 0;  // s, the move from one image to the next
    double halfStepY = 0;
    GIntPoint start;         // A, the head position of the first image
    int32_t unitTable = 0;   // az, the unit measured from the marks' heights
    int32_t unitPixels = 0;  // up, the same in pixels: the band is 2 up rows high
};

// nominal1/2 and found1/2 are the marks C, E and D, F; camera the camera's offset from the
// head; imageWidth n pixels covering tableWidth W.
BarcodeImagePlan PlanBarcodeImages(GIntPoint nominal1, GIntPoint nominal2, GIntPoint found1,
                                   GIntPoint found2, GIntPoint camera, int32_t imageWidth,
                                   int32_t tableWidth);

// Head position of image index (0 to 11): A + round(index s).
GIntPoint BarcodeImagePosition(const BarcodeImagePlan& plan, int32_t index);

// Whether a band of 2 up rows around the middle row lies inside an image of height rows.
bool BarcodeBandFits(int32_t unitPixels, int32_t height);
