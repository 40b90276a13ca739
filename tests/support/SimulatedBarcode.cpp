/*
 * Turns the text of a Code 39 code into a yes-or-no answer for single sheet points. BarcodeInk
 * works out the bar edges once, from left to right, and the function it returns searches them for
 * each point. WithBarcode joins such functions, so several codes can share a sheet.
 */
#include "tests/support/SimulatedBarcode.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "editor/barcode/Code39.h"

namespace test {

namespace {

constexpr double kWide = 3.0;
constexpr double kGap = 5.0;
constexpr size_t kElements = 9;

}  // namespace

std::function<bool(double x, double y)> BarcodeInk(const PrintedBarcode& code) {
    // Left and right edge of every bar, in order.
    auto bars = std::make_shared<std::vector<std::pair<double, double>>>();
    double at = code.x;
    for (char character : code.text) {
        const std::string pattern = Code39Pattern(character);
        if (pattern.size() < kElements) {
            continue;
        }
        for (size_t e = 0; e < kElements; ++e) {
            const double width = (pattern[e] == 'w' ? kWide : 1.0) * code.unit;
            if (e % 2 == 0) {
                bars->emplace_back(at, at + width);
            }
            at += width;
        }
        at += kGap * code.unit;
    }
    const double bottom = code.y;
    const double top = code.y + code.height;
    return [bars, bottom, top](double x, double y) {
        if (y < bottom || y >= top) {
            return false;
        }
        // Finds the first bar starting right of x; the bar before it is the one that can hold x,
        // as a positive unit leaves the bars in rising order without overlap. With bars 0 to 10
        // and 40 to 50, x = 10 steps back to the first and fails 10 < 10.
        const auto after = std::upper_bound(
            bars->begin(), bars->end(), x,
            [](double value, const std::pair<double, double>& bar) { return value < bar.first; });
        return after != bars->begin() && x < std::prev(after)->second;
    };
}

std::function<bool(double x, double y)> WithBarcode(std::function<bool(double x, double y)> before,
                                                    const PrintedBarcode& code) {
    auto ink = BarcodeInk(code);
    // An empty std::function throws when called, so it must not reach the lambda below.
    if (!before) {
        return ink;
    }
    return [before = std::move(before), ink = std::move(ink)](double x, double y) {
        return before(x, y) || ink(x, y);
    };
}

}  // namespace test
