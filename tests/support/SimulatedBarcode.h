#pragma once

// The bars of a Code 39 code printed on the simulated sheet, for the simulated camera's
// extraInk: each character's nine elements (bars and spaces alternating from a bar) one unit
// (narrow) or three units (wide) wide, and a gap of five units after each character, as the
// job codes are printed. Lengths are table units (1/100 mm), in sheet coordinates.
#include <functional>
#include <string>

namespace test {

struct PrintedBarcode {
    double x = 0;  // left edge of the first bar
    double y = 0;  // lower edge of the bars
    std::string text;
    double unit = 0;
    double height = 0;
};

// True where the code's bars ink the sheet. A character outside the code's table prints
// nothing (and takes no room).
std::function<bool(double x, double y)> BarcodeInk(const PrintedBarcode& code);

// The ink of several codes and whatever ink came before.
std::function<bool(double x, double y)> WithBarcode(std::function<bool(double x, double y)> before,
                                                    const PrintedBarcode& code);

}  // namespace test
