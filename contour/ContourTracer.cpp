/*
 * Runs a bitmap through libpotrace and turns the resulting path list into PostScript-style text.
 * TraceToIllustrator holds the parameters and the tracing state in smart pointers, so they are
 * freed on every return, while the bitmap's memory is only lent to the library. The header goes
 * into the text first, then a ScriptWriter appends the curves to the same string, and the trailer
 * closes it.
 */
#include "contour/ContourTracer.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr double kPointsPerInch = 72.0;

// Memory that libpotrace allocated must go back through its own free functions, not through
// delete.
struct ParamDeleter {
    void operator()(potrace_param_t* param) const { potrace_param_free(param); }
};
struct StateDeleter {
    void operator()(potrace_state_t* state) const { potrace_state_free(state); }
};

class ScriptWriter {
public:
    // The scales are hundredths of a point per pixel: 300 dots per inch give 7200 / 300 = 24, so
    // pixel 50 is written as 1200, which is 12 points.
    ScriptWriter(std::string& text, const ImageResolution& resolution)
        : text_(text),
          scaleX_(100.0 * kPointsPerInch / resolution.x),
          scaleY_(100.0 * kPointsPerInch / resolution.y) {}

    void Point(const potrace_dpoint_t& point) {
        char number[48];
        std::snprintf(number, sizeof number, "%.0f %.0f ", std::round(point.x * scaleX_),
                      std::round(point.y * scaleY_));
        text_ += number;
    }
    void Line(const char* line) { text_ += line; }

private:
    std::string& text_;
    double scaleX_;
    double scaleY_;
};

void WriteCurve(ScriptWriter& out, const potrace_curve_t& curve) {
    // Without this check an empty curve would read the segment before the first one.
    if (curve.n <= 0) {
        return;
    }
    // A closed curve starts where its last segment ends.
    out.Point(curve.c[curve.n - 1][2]);
    out.Line("m\n");
    for (int i = 0; i < curve.n; ++i) {
        const potrace_dpoint_t* c = curve.c[i];
        // A corner is two straight lines, to the vertex c[1] and on to the end c[2]; libpotrace
        // leaves c[0] unused there.
        if (curve.tag[i] == POTRACE_CORNER) {
            out.Point(c[1]);
            out.Line("l\n");
            out.Point(c[2]);
            out.Line("l\n");
        } else {
            out.Point(c[0]);
            out.Point(c[1]);
            out.Point(c[2]);
            out.Line("c\n");
        }
    }
    out.Line("h\n");
}

}  // namespace

bool TraceToIllustrator(TraceBitmap& bitmap, const ImageResolution& resolution, std::string& text,
                        std::string& error) {
    std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
    if (!param) {
        error = "out of memory";
        return false;
    }
    potrace_bitmap_t view = bitmap.View();
    std::unique_ptr<potrace_state_t, StateDeleter> state(potrace_trace(param.get(), &view));
    // A state can come back even though tracing did not finish, so its status is checked as well
    // as the pointer.
    if (!state || state->status != POTRACE_STATUS_OK) {
        error = "tracing failed";
        return false;
    }
    // The box is in whole points, unlike the coordinates: 101 pixels at 300 dots per inch are
    // 24.24 points and are rounded up to 25.
    const double width = bitmap.Width() * kPointsPerInch / resolution.x;
    const double height = bitmap.Height() * kPointsPerInch / resolution.y;
    char box[96];
    std::snprintf(box, sizeof box, "%%%%BoundingBox: 0 0 %.0f %.0f\n", std::ceil(width),
                  std::ceil(height));
    text = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pendrax PS2Velto\n";
    text += box;
    text += "%%EndComments\n%%EndSetup\n0 g\n";
    ScriptWriter out(text, resolution);
    for (const potrace_path_t* path = state->plist; path != nullptr; path = path->next) {
        WriteCurve(out, path->curve);
        out.Line("F\n");
    }
    text += "%%Trailer\n";
    return true;
}
