// The simulated camera's picture: the sheet's discs where offset, rotation, camera offset and
// pixel scale put them, so that tests of the mark finder can rely on where a mark shows.
#include "tests/support/SimulatedCamera.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

using test::SimulatedCamera;
using test::SimulatedSheet;

// The centre of the ink in a frame, in pixels (the frame's centre is (w/2, h/2)).
struct Centre {
    double x = 0;
    double y = 0;
    int64_t pixels = 0;
};

Centre InkCentre(const std::vector<uint8_t>& frame, int32_t width, uint8_t paper) {
    Centre centre;
    double weight = 0;
    for (size_t at = 0; at < frame.size(); ++at) {
        const double ink = paper - frame[at];
        if (ink > 0) {
            centre.x += ink * (static_cast<double>(at % static_cast<size_t>(width)) + 0.5);
            centre.y += ink * (static_cast<double>(at / static_cast<size_t>(width)) + 0.5);
            weight += ink;
            ++centre.pixels;
        }
    }
    if (weight > 0) {
        centre.x /= weight;
        centre.y /= weight;
    }
    return centre;
}

TEST(SimulatedCamera, DiscsShowWhereTheSheetAndScaleSayTheyLie) {
    struct Case {
        const char* what;
        double offsetX, offsetY, rotation;  // the sheet on the table
        double scaleX, scaleY;              // table units per pixel
        double viewX, viewY;                // the table point under the frame's centre
        double pixelX, pixelY;              // where the disc's centre shows, from the centre
    };
    const Case cases[] = {
        {"centred", 0, 0, 0, 4, 4, 1000, 500, 0, 0},
        {"view moved right", 0, 0, 0, 4, 4, 1200, 500, -50, 0},
        {"sheet shifted", 300, -100, 0, 4, 4, 1000, 500, 75, -25},
        {"sheet turned 90 degrees", 0, 0, 90, 4, 4, -500, 1000, 0, 0},
        {"mirrored x axis", 0, 0, 0, -4, 5, 1200, 600, 50, -20},
        {"turned and shifted", 100, 200, 0.5, 4, 4,
         100 + 1000 * std::cos(0.5 * std::numbers::pi / 180) -
             500 * std::sin(0.5 * std::numbers::pi / 180),
         200 + 1000 * std::sin(0.5 * std::numbers::pi / 180) +
             500 * std::cos(0.5 * std::numbers::pi / 180),
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedSheet sheet;
        sheet.discs.push_back({1000, 500, 60});
        sheet.offsetX = c.offsetX;
        sheet.offsetY = c.offsetY;
        sheet.rotationDegrees = c.rotation;
        sheet.unitsPerPixelX = c.scaleX;
        sheet.unitsPerPixelY = c.scaleY;
        const std::vector<uint8_t> frame =
            SimulatedCamera::Render(sheet, c.viewX, c.viewY, 640, 480, 0);
        const Centre centre = InkCentre(frame, 640, sheet.paper);
        EXPECT_NEAR(centre.x - 320, c.pixelX, 0.1);
        EXPECT_NEAR(centre.y - 240, c.pixelY, 0.1);
        // A disc of radius 60 covers about pi 15 x 12 pixels at these scales.
        const double expected = std::numbers::pi * 60 * 60 / std::abs(c.scaleX * c.scaleY);
        EXPECT_NEAR(static_cast<double>(centre.pixels), expected, expected * 0.1);
    }
}

TEST(SimulatedCamera, NoiseIsSeededAndBounded) {
    SimulatedSheet sheet;
    sheet.noise = 6;
    sheet.seed = 7;
    const std::vector<uint8_t> first = SimulatedCamera::Render(sheet, 0, 0, 64, 48, 3);
    EXPECT_EQ(first, SimulatedCamera::Render(sheet, 0, 0, 64, 48, 3));
    EXPECT_NE(first, SimulatedCamera::Render(sheet, 0, 0, 64, 48, 4));
    bool varied = false;
    for (uint8_t grey : first) {
        EXPECT_GE(grey, 194);
        EXPECT_LE(grey, 206);
        varied = varied || grey != 200;
    }
    EXPECT_TRUE(varied);
}

}  // namespace
