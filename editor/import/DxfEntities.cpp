#include "editor/import/DxfEntities.h"

#include <cmath>
#include <numbers>

#include "common/core/TextCompare.h"
#include "common/geometry/GPoint.h"
#include "editor/import/DrawingNumbers.h"
#include "editor/import/DxfImport.h"
#include "editor/import/DxfRecordPairs.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Control point distance of a cubic Bezier quarter of a circle, relative to the radius.
constexpr double kBezierQuarter = 0.552266;
// A parameter span this close to a full turn is the full ellipse.
constexpr double kFullTurnTolerance = 0.0001;

}  // namespace

bool DxfLayer::Read() {
    DxfRecordEnd end = ReadRecordPairs(importer, [this](const DxfPairView& pair) {
        switch (pair.code) {
            case 2:
                name = pair.value;
                return true;
            case 5:
                handle = pair.value;
                return true;
            case 6:
                lineType = pair.value;
                return true;
            case 62:
                colour = ParseDrawingInt(pair.value);
                return true;
            case 70:
                flags = ParseDrawingInt(pair.value);
                return true;
            case 100:
                subclass = pair.value;
                return true;
            case 290:
            case 330:
            case 370:
            case 390:
            case 1000:
            case 1001:
            case 1005:
            case 1070:
            case 1071:
                return true;
            default:
                return false;
        }
    });
    return end != DxfRecordEnd::kRefused;
}

bool DxfVertex::Read() {
    // Line type, z, widths, tangent and colour are not used.
    ReadRecordFields(importer, &layer, false, {{10, &x}, {20, &y}, {42, &bulge}}, {{70, &flags}});
    return true;
}

bool DxfPolyline::Read() {
    ReadRecordFields(importer, &layer, true, {{10, &x}, {20, &y}}, {{70, &flags}});
    DxfGroupStream& stream = importer.Stream();
    DxfPairView pair;
    while (stream.NextPair(pair)) {
        if (pair.code == 0 && EqualsIgnoringCase(pair.value, "VERTEX")) {
            DxfVertex vertex(importer);
            vertex.Read();
            importer.AddVertex(vertex.x, vertex.y, vertex.bulge, kPointCorner);
        } else if (pair.code == 0 && EqualsIgnoringCase(pair.value, "SEQEND")) {
            // Consumed; the SEQEND's own pairs are dropped by the entities section.
            break;
        } else {
            stream.UnreadPair(pair);
            break;
        }
    }
    return true;
}

bool DxfPolyline::ReadLightweight() {
    bool pending = false;
    DxfRecordEnd end = ReadRecordPairs(importer, [this, &pending](const DxfPairView& pair) {
        switch (pair.code) {
            case 8:
                layer = pair.value;
                importer.SelectLayer(layer);
                break;
            case 10:
                // A vertex is pending from its x on, and complete at the next one.
                if (pending) {
                    importer.AddVertex(x, y, bulge, kPointCorner);
                }
                y = 0.0;
                bulge = 0.0;
                x = ParseDrawingReal(pair.value);
                pending = true;
                break;
            case 20:
                y = ParseDrawingReal(pair.value);
                break;
            case 42:
                bulge = ParseDrawingReal(pair.value);
                break;
            case 70:
                flags = ParseDrawingInt(pair.value);
                break;
            default:
                break;
        }
        return true;
    });
    // When the data ends inside the polyline its last vertex was never completed.
    if (end == DxfRecordEnd::kNextRecord && pending) {
        importer.AddVertex(x, y, bulge, kPointCorner);
    }
    return true;
}

bool DxfLine::Read() {
    ReadRecordFields(importer, nullptr, true,
                     {{10, &startX}, {20, &startY}, {11, &endX}, {21, &endY}});
    importer.AddVertex(startX, startY, 0.0, kPointCorner);
    importer.AddVertex(endX, endY, 0.0, kPointCorner);
    return true;
}

bool DxfArc::Read() {
    // The extrusion direction is not applied.
    ReadRecordFields(
        importer, nullptr, true,
        {{10, &centreX}, {20, &centreY}, {40, &radius}, {50, &startAngle}, {51, &endAngle}});
    importer.AddArc(centreX, centreY, radius, startAngle, endAngle);
    return true;
}

bool DxfCircle::Read() {
    ReadRecordFields(importer, nullptr, true, {{10, &centreX}, {20, &centreY}, {40, &radius}});
    // Two half circles; the repeated point at 180 degrees is dropped by the curve, and the
    // curve closes because its ends meet.
    importer.AddArc(centreX, centreY, radius, 0.0, 180.0);
    importer.AddArc(centreX, centreY, radius, 180.0, 0.0);
    return true;
}

bool DxfEllipse::Read() {
    ReadRecordFields(importer, nullptr, true,
                     {{10, &centreX},
                      {20, &centreY},
                      {11, &axisX},
                      {21, &axisY},
                      {40, &ratio},
                      {41, &start},
                      {42, &end}});
    if (axisX == 0.0 && axisY == 0.0) {
        return true;  // no axis, no ellipse: the curve stays empty and is dropped
    }
    if (std::isnan(end - start)) {
        // A parameter that is no number gives points that are none.
        importer.AddVertex(end - start, end - start, 0.0, kPointCorner);
        return true;
    }
    if (std::fabs((end - start) - kTwoPi) < kFullTurnTolerance) {
        addFullEllipse();
        return true;
    }
    double to = end < start ? end + kTwoPi : end;
    double sweep = to - start;
    // An arc over a full turn, either way round, covers the whole ellipse.
    if (sweep >= kTwoPi || sweep < 0.0) {
        addFullEllipse();
    } else {
        addArc(to, sweep);
    }
    return true;
}

void DxfEllipse::addFullEllipse() {
    // Four cubic Bezier quarters, from the far end of the major axis, clockwise.
    double length = std::hypot(axisX, axisY);
    double minor = length * ratio;
    double wx = -axisY / length * minor;
    double wy = axisX / length * minor;
    double ux = axisX;
    double uy = axisY;
    double cx = centreX;
    double cy = centreY;
    double k = kBezierQuarter;
    struct Step {
        double x, y;
        int32_t type;
    };
    const Step steps[] = {
        {cx - ux, cy - uy, kPointCorner},
        {cx - ux + k * wx, cy - uy + k * wy, kPointBezier},
        {cx + wx - k * ux, cy + wy - k * uy, kPointBezier},
        {cx + wx, cy + wy, kPointCorner},
        {cx + wx + k * ux, cy + wy + k * uy, kPointBezier},
        {cx + ux + k * wx, cy + uy + k * wy, kPointBezier},
        {cx + ux, cy + uy, kPointCorner},
        {cx + ux - k * wx, cy + uy - k * wy, kPointBezier},
        {cx - wx + k * ux, cy - wy + k * uy, kPointBezier},
        {cx - wx, cy - wy, kPointCorner},
        {cx - wx - k * ux, cy - wy - k * uy, kPointBezier},
        {cx - ux - k * wx, cy - uy - k * wy, kPointBezier},
        {cx - ux, cy - uy, kPointCorner},
    };
    for (const Step& step : steps) {
        importer.AddVertex(step.x, step.y, 0.0, step.type);
    }
}

void DxfEllipse::addArc(double to, double sweep) {
    double length = std::hypot(axisX, axisY);
    double minor = length * ratio;
    double ux = axisX / length;
    double uy = axisY / length;
    // The minor axis direction: the major one turned a quarter counter-clockwise.
    double vx = -uy;
    double vy = ux;
    auto addAt = [&](double t, int32_t type) {
        double c = std::cos(t);
        double s = std::sin(t);
        importer.AddVertex(centreX + length * c * ux + minor * s * vx,
                           centreY + length * c * uy + minor * s * vy, 0.0, type);
    };
    // Even, so that the arc points pair up with the points after them into three-point arcs.
    int32_t count = (6 + static_cast<int32_t>(std::floor(16.0 * sweep / kTwoPi))) & ~1;
    addAt(start, kPointCorner);
    for (int32_t i = 1; i < count; ++i) {
        addAt(start + sweep * i / count, kPointArc);
    }
    addAt(to, kPointCorner);
}
