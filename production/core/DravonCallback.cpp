/*
 * Turns curves into pen commands and sends them over the link to the table. PlotCurve runs a
 * curve's segments through this object; Point and ArcAround map them with the matrix and pass them
 * to CurveStart, CurveLine and CurveArc. Those hold back what lies beside the table, count the
 * rest in the statistics and have the language write the command text. They share lastPoint_,
 * where the path has got to, and startPending_, set while the pen has not followed it there. A
 * failed send comes back as false and ends the curve.
 */
#include "production/core/DravonCallback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/Tool.h"
#include "platform/text/Latin1Case.h"
#include "production/core/GSerialPort.h"
#include "production/core/Statistic.h"
#include "production/core/TableReply.h"
#include "production/core/WaitForPlotter.h"

namespace {

// The edge sensor crosses the edge over this length on either side of the expected point, and
// looks no closer than this to the table's origin (micrometres).
constexpr int32_t kCrossingHalfLength = 50000;

// Hundredths of a millimetre to micrometres; the command language takes micrometres.
int32_t Micrometres(int32_t hundredths) {
    // Widened before multiplying, so a coordinate above 214748364 is clamped instead of
    // overflowing.
    return ClampToInt32(int64_t{hundredths} * 10);
}

int32_t Sum(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} + b);
}

// The conversion to double comes before the subtraction, so points far apart cannot overflow an
// integer difference.
double Distance(GIntPoint a, GIntPoint b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

GIntPoint Rounded(double x, double y) {
    return GIntPoint(RoundHalfAwayClamped(x), RoundHalfAwayClamped(y));
}

// Micrometres to the hundredths of a millimetre that the moves take.
int32_t Hundredths(int32_t micrometres) {
    return RoundHalfAwayClamped(micrometres / 10.0);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

DravonTableSettings DravonTableSettings::Read() {
    DravonTableSettings settings;
    settings.plotterWidth = ReadSetting(shared_settings::kPlotterWidth);
    settings.plotterHeight = ReadSetting(shared_settings::kPlotterHeight);
    settings.cameraOffset =
        GIntPoint(ReadSetting(shared_settings::kCameraX), ReadSetting(shared_settings::kCameraY));
    settings.edgeSensorOffset = GIntPoint(ReadSetting(shared_settings::kEdgeSensorX),
                                          ReadSetting(shared_settings::kEdgeSensorY));
    return settings;
}

// Reads the table settings once, at construction; a later change in the store does not reach this
// object. The other constructor takes them from the caller.
DravonCallback::DravonCallback(double segLengthValue, double toleranceValue,
                               const GMatrix& passMatrix, Plotter* engine, GSerialPort& link,
                               Statistic* statistics, ProgressCancelPanel* progress)
    : DravonCallback(segLengthValue, toleranceValue, passMatrix, engine, link, statistics, progress,
                     DravonTableSettings::Read()) {}

DravonCallback::DravonCallback(double segLengthValue, double toleranceValue,
                               const GMatrix& passMatrix, Plotter* engine, GSerialPort& link,
                               Statistic* statistics, ProgressCancelPanel* progress,
                               const DravonTableSettings& settings)
    : GCurveCallback(false, segLengthValue, toleranceValue, &passMatrix),
      cameraOffset(settings.cameraOffset),
      edgeSensorOffset(settings.edgeSensorOffset),
      engine_(engine),
      link_(link),
      statistics_(statistics),
      progress_(progress),
      plotterWidth_(settings.plotterWidth),
      plotterHeight_(settings.plotterHeight) {}

DravonCallback::~DravonCallback() = default;

GIntPoint DravonCallback::Mapped(const GVector& v) const {
    return curvemath::TransformRounded(matrix, v);
}

// The first point of a curve becomes its start and later ones become lines. A point that rounds to
// lastPoint_ sends nothing, yet current still advances, so the exact position is not lost to
// rounding.
bool DravonCallback::Point(const GVector& v, int32_t kind) {
    GIntPoint p = Mapped(v);
    ++pointsSent_;
    bool ok = true;
    if (pointsSent_ == 1) {
        firstPoint_ = v;
        ok = CurveStart(p.x, p.y);
    } else if (!(p == lastPoint_)) {
        ok = CurveLine(p.x, p.y);
    }
    current = v;
    return ok;
}

bool DravonCallback::ArcAround(const GVector& centre, const GVector& end, double sweep) {
    GIntPoint start = Mapped(current);
    GIntPoint mappedCentre = Mapped(centre);
    GIntPoint mappedEnd = Mapped(end);
    // A mirroring matrix reverses the sense of turning, so the sweep changes sign along with the
    // mapped points.
    if (mirrored) {
        sweep = -sweep;
    }
    // An arc that opens the curve has no Point before it. The current position is recorded as the
    // first point, and the count of 1 makes a following Point a line instead of a second start.
    if (pointsSent_ == 0) {
        firstPoint_ = current;
        pointsSent_ = 1;
        if (!(start == lastPoint_) && !CurveStart(start.x, start.y)) {
            return false;
        }
    }
    bool ok = CurveArc(start, mappedCentre, mappedEnd, sweep);
    current = end;
    return ok;
}

// Swallows a move whose two ends lie beyond the same side of the table in x; y is not tested. With
// a plotterWidth_ of 1600000 the limit is 160000: a move from 161000 to 170000 is held back, while
// one from 159000 to 170000 crosses the edge and is sent. lastPoint_ follows the path all the
// same, and startPending_ records that the pen did not.
bool DravonCallback::HeldBack(GIntPoint end) {
    const int32_t width = plotterWidth_ / 10;
    const bool beyond = end.x > width && lastPoint_.x > width;
    const bool below = end.x < 0 && lastPoint_.x < 0;
    if (!beyond && !below) {
        return false;
    }
    startPending_ = 1;
    lastPoint_ = end;
    return true;
}

// Judges the whole circle, not the swept part, so an arc is held back when its circle lies
// entirely to one side. With the limit at 160000 and the centre at 165000, a radius of 4000
// reaches down to 161000 and is held back; a radius of 6000 reaches 159000 and is sent.
bool DravonCallback::HeldBackArc(GIntPoint start, GIntPoint centre, GIntPoint end) {
    const int64_t width = plotterWidth_ / 10;
    const int64_t radius = RoundHalfAwayClamped(Distance(start, centre));
    if (int64_t{centre.x} - radius <= width && int64_t{centre.x} + radius >= 0) {
        return false;
    }
    startPending_ = 1;
    lastPoint_ = end;
    return true;
}

bool DravonCallback::SendBeforeCurve() {
    link_.Log("// BeforeCurve: \"%s\"\n", beforeCurve_.c_str());
    return beforeCurve_.empty() || Send(beforeCurve_);
}

// Resumes cutting after held-back segments: the pen travels raised to lastPoint_, where they
// ended, and the before-curve text goes out again, as at the start of a curve.
bool DravonCallback::SendPendingStart() {
    if (!startPending_) {
        return true;
    }
    startPending_ = 0;
    return PenUpMove(lastPoint_.x, lastPoint_.y) && SendBeforeCurve();
}

bool DravonCallback::CurveStart(int32_t x, int32_t y) {
    const GIntPoint point(x, y);
    if (HeldBack(point)) {
        return true;
    }
    // The before-curve text is left out here, since another raised move follows and the text goes
    // out after that one.
    if (startPending_) {
        startPending_ = 0;
        if (!PenUpMove(lastPoint_.x, lastPoint_.y)) {
            return false;
        }
    }
    // Counted while lastPoint_ still holds the place the travel begins.
    if (statistics_ != nullptr) {
        statistics_->AddLine(lastPoint_, point, true);
    }
    if (!PenUpMove(x, y)) {
        return false;
    }
    bool ok = SendBeforeCurve();
    lastPoint_ = point;
    return ok;
}

bool DravonCallback::CurveLine(int32_t x, int32_t y) {
    const GIntPoint point(x, y);
    if (HeldBack(point)) {
        return true;
    }
    // Has to come before lastPoint_ moves on: it is still the start of this line, which is where
    // the raised pen must go.
    if (!SendPendingStart()) {
        return false;
    }
    if (statistics_ != nullptr) {
        statistics_->AddLine(lastPoint_, point, false);
    }
    bool ok = PenDownMove(x, y);
    lastPoint_ = point;
    return ok;
}

// The sweep arrives in radians and goes to the table in degrees. Centre and end are already in
// table coordinates.
bool DravonCallback::CurveArc(GIntPoint start, GIntPoint centre, GIntPoint end, double sweep) {
    if (HeldBackArc(start, centre, end)) {
        return true;
    }
    if (!SendPendingStart()) {
        return false;
    }
    if (statistics_ != nullptr) {
        statistics_->AddArc(centre, end, sweep);
    }
    lastPoint_ = end;
    if (!ArcAbsolute(centre.x, centre.y, end.x, end.y, sweep * 180.0 / std::numbers::pi)) {
        return false;
    }
    // The table ends the arc where its angle takes it; when that misses the wanted end by more
    // than a flattening segment, a straight cut makes up the difference.
    const double radius = Distance(start, centre);
    // The start's direction from the centre plus the sweep: a start at (1000, 0) around (0, 0)
    // with a quarter turn gives a table end of (0, 1000). If the wanted end is (0, 1003), the miss
    // is 3.
    const double angle = std::atan2(static_cast<double>(start.y) - centre.y,
                                    static_cast<double>(start.x) - centre.x) +
                         sweep;
    const GIntPoint tableEnd =
        Rounded(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    const double miss = std::fabs(static_cast<double>(tableEnd.x) - end.x) +
                        std::fabs(static_cast<double>(tableEnd.y) - end.y);
    // segLength is measured in the curve's own units, so the matrix scales it before it is
    // compared with a miss in table units.
    if (miss > matrix.TransformLength(segLength)) {
        return CurveLine(end.x, end.y);
    }
    return true;
}

// Clears what the previous curve left behind, so the first point counts as a start again and no
// old pending start is made up for.
bool DravonCallback::PlotCurve(const GCurve& curve) {
    startPending_ = 0;
    pointsSent_ = 0;
    if (!curve.RunThroughSegments(ignoreTypes != 0, *this)) {
        return false;
    }
    // Closes a closed curve whose segments stopped short of the first point. The comparison uses
    // unmapped coordinates, and the count above 2 keeps a single line from being drawn back over
    // itself.
    if (curve.IsClosed() && pointsSent_ > 2 &&
        (current.x != firstPoint_.x || current.y != firstPoint_.y) &&
        !Point(firstPoint_, kCurvePoint)) {
        return false;
    }
    link_.Log("// AfterCurve: \"%s\"\n", afterCurve_.c_str());
    return afterCurve_.empty() || Send(afterCurve_);
}

// The corners are compensated one by one and need not form an upright rectangle afterwards, so the
// result is the box around all four. Top is the largest y and bottom the smallest.
void DravonCallback::CompensateRect(GRect& rect) {
    std::array<GVector, 4> corners = {GVector(rect.left, rect.top), GVector(rect.right, rect.top),
                                      GVector(rect.left, rect.bottom),
                                      GVector(rect.right, rect.bottom)};
    for (GVector& corner : corners) {
        CompensatePoint(corner, -1, false);
    }
    GIntPoint first = Rounded(corners[0].x, corners[0].y);
    // Starting from a real corner instead of zeros keeps the origin from being drawn into the box.
    GRect box(first.x, first.y, first.x, first.y);
    for (const GVector& corner : corners) {
        GIntPoint p = Rounded(corner.x, corner.y);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::max(box.top, p.y);
        box.bottom = std::min(box.bottom, p.y);
    }
    rect = box;
}

// A camera layer is known by its before-curve text, which is then the name of the camera tool
// instead of a command.
bool DravonCallback::IsCameraLayer() const {
    return EqualIgnoringLatin1Case(beforeCurve_, CameraToolName());
}

// Keeps the detailed result in lastSendResult_, because the callers pass on no more than success
// or failure.
bool DravonCallback::Send(const std::string& text) {
    lastSendResult_ = link_.SendCommands(text, true, statistics_);
    return lastSendResult_ == SendResult::Sent;
}

bool DravonCallback::PenUp() {
    link_.Log("// PenUp\n");
    return Send(link_.GetLanguage()->PenUp());
}

bool DravonCallback::PenUpMove(int32_t x, int32_t y) {
    link_.Log("MoveTo %.2f, %.2f, Open, Log\n", x * 0.01, y * 0.01);
    // The language appends to the buffer, so without clearing it the previous command would go out
    // again.
    command_.clear();
    link_.GetLanguage()->AppendPenUpMove(command_, Micrometres(x), Micrometres(y));
    return Send(command_);
}

bool DravonCallback::PenDownMove(int32_t x, int32_t y) {
    link_.Log("LineTo %.2f, %.2f Corner\n", x * 0.01, y * 0.01);
    command_.clear();
    link_.GetLanguage()->AppendPenDownMove(command_, Micrometres(x), Micrometres(y));
    return Send(command_);
}

bool DravonCallback::ArcAbsolute(int32_t centreX, int32_t centreY, int32_t endX, int32_t endY,
                                 double degrees) {
    if (GSerialPort::WriteLog()) {
        // The log is a script of straight lines: the arc as its middle point and its end.
        const double radius =
            std::hypot(static_cast<double>(endX) - centreX, static_cast<double>(endY) - centreY);
        // Goes back half the sweep from the end: an end at 90 degrees with a sweep of 90 has its
        // middle at 45.
        const double middleAngle =
            std::atan2(static_cast<double>(endY) - centreY, static_cast<double>(endX) - centreX) -
            Radians(degrees / 2.0);
        const double middleX = centreX + radius * std::cos(middleAngle);
        const double middleY = centreY + radius * std::sin(middleAngle);
        link_.Log("// ArcAbsolute((%d, %d), (%d, %d), %.2f)\n", Micrometres(centreX),
                  Micrometres(centreY), Micrometres(endX), Micrometres(endY), degrees);
        link_.Log("LineTo %.2f, %2f, Arc\n", middleX * 0.01, middleY * 0.01);
        link_.Log("LineTo %.2f, %2f, Corner\n", endX * 0.01, endY * 0.01);
    }
    command_.clear();
    link_.GetLanguage()->AppendArcAbsolute(command_, Micrometres(centreX), Micrometres(centreY),
                                           Micrometres(endX), Micrometres(endY), degrees);
    return Send(command_);
}

bool DravonCallback::Vacum(bool on) {
    link_.Log("// Vacum %s\n", on ? "On" : "Off");
    return Send(link_.GetLanguage()->FormatCommand(on ? PlotterCommand::VacumOn
                                                      : PlotterCommand::VacumOff));
}

bool DravonCallback::AntiRamping(bool on) {
    link_.Log("// AntiRamping %s\n", on ? "On" : "Off");
    return Send(link_.GetLanguage()->FormatCommand(on ? PlotterCommand::AntiRampingOn
                                                      : PlotterCommand::AntiRampingOff));
}

bool DravonCallback::HardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PlotterLanguage& language = *link_.GetLanguage();
    // A clip equal to the remembered one is not sent again and counts as success.
    if (language.IsLastHardClip(x1, y1, x2, y2)) {
        return true;
    }
    link_.Log("// HardClip(%d, %d, %d, %d)\n", x1, y1, x2, y2);
    if (!Send(language.HardClip(x1, y1, x2, y2))) {
        return false;
    }
    // Remembered after a successful send, so that a clip that failed is tried again on the next
    // call instead of being skipped.
    language.RememberHardClip(x1, y1, x2, y2);
    return true;
}

bool DravonCallback::FeedLength(int32_t length, bool feed) {
    link_.Log("// FeedLength(%d, %s)\n", length, feed ? "True" : "False");
    return Send(link_.GetLanguage()->FeedLength(length, 0, feed, false));
}

bool DravonCallback::Flush() {
    link_.Log("// Flush\n");
    return Send(link_.GetLanguage()->FormatCommand(PlotterCommand::Flush));
}

// Measures where the edge lies near p, in micrometres, and replaces p with the crossing; on
// failure p is unchanged. The sensor's offset is added to aim it and taken off the result. With p
// (200000, 60000), an offset of (5000, 0) and a vertical crossing, the head runs from (205000,
// 10000) to (205000, 110000) and back.
bool DravonCallback::EdgeSensorPoint(bool vertical, GIntPoint& p) {
    const GIntPoint a(Sum(p.x, edgeSensorOffset.x), Sum(p.y, edgeSensorOffset.y));
    GIntPoint from = a;
    GIntPoint to = a;
    // References to the chosen axis let the same two lines stretch the crossing along x or y.
    int32_t& fromAlong = vertical ? from.y : from.x;
    int32_t& toAlong = vertical ? to.y : to.x;
    fromAlong = Sum(fromAlong, -kCrossingHalfLength);
    toAlong = Sum(toAlong, kCrossingHalfLength);
    // Near the origin the crossing is cut short, so that the head is not sent to a negative
    // position.
    for (int32_t* coordinate : {&from.x, &from.y, &to.x, &to.y}) {
        *coordinate = std::max(*coordinate, 0);
    }
    link_.Log("// EdgeSensorPoint\n");
    PlotterLanguage& language = *link_.GetLanguage();
    // Moves take hundredths of a millimetre; the crossing is in micrometres.
    if (!PenUpMove(Hundredths(from.x), Hundredths(from.y)) || !Send(language.EdgeSensor(1)) ||
        !PenUpMove(Hundredths(to.x), Hundredths(to.y)) ||
        !PenUpMove(Hundredths(from.x), Hundredths(from.y)) || !Send(language.EdgeSensor(0))) {
        return false;
    }
    std::array<int32_t, 5> first{};
    std::array<int32_t, 5> second{};
    for (std::array<int32_t, 5>* numbers : {&first, &second}) {
        // The string carries the query in and the reply out, so it is made afresh for each of the
        // two readings.
        std::string answer = language.EdgeSensor(9);
        if (WaitForPlotter(link_, progress_, true, statistics_, &answer) != 1 ||
            !ParseEdgeSensorReply(answer, *numbers)) {
            return false;
        }
    }
    const double resolution = language.current()->XYResolution;
    // The mean of both readings, scaled from table steps to micrometres: 4000 and 4004 at a
    // resolution of 25 give 100050.
    GIntPoint crossing = Rounded((static_cast<double>(first[0]) + second[0]) * resolution / 2.0,
                                 (static_cast<double>(first[1]) + second[1]) * resolution / 2.0);
    p = GIntPoint(Sum(crossing.x, -edgeSensorOffset.x), Sum(crossing.y, -edgeSensorOffset.y));
    return true;
}

// Finds a sheet corner from two points on each of its edges. On entry a is the expected corner and
// b a point along one edge, both in table steps; on success a is the measured corner and b lies on
// the measured edge at the old distance. Any failure leaves both unchanged.
bool DravonCallback::EdgeSensor(GIntPoint& a, GIntPoint& b) {
    const double resolution = link_.GetLanguage()->current()->XYResolution;
    const GIntPoint cornerA = Rounded(a.x * resolution, a.y * resolution);
    const GIntPoint alongB = Rounded(b.x * resolution, b.y * resolution);
    const double dx = static_cast<double>(alongB.x) - cornerA.x;
    const double dy = static_cast<double>(alongB.y) - cornerA.y;
    GIntPoint p1 = alongB;
    GIntPoint p2 = Rounded((static_cast<double>(cornerA.x) + alongB.x) / 2.0,
                           (static_cast<double>(cornerA.y) + alongB.y) / 2.0);
    // The other edge is taken at a right angle: with a at (0, 0) and b at (100000, 0) in
    // micrometres, q1 is (0, 100000) and q2 (0, 50000).
    GIntPoint q1 = Rounded(cornerA.x - dy, cornerA.y + dx);
    GIntPoint q2 = Rounded((static_cast<double>(cornerA.x) + q1.x) / 2.0,
                           (static_cast<double>(cornerA.y) + q1.y) / 2.0);
    // Each point is kept half a crossing away from zero along the axis it is crossed on, so before
    // the sensor's offset the run starts at 0 or above.
    p1.y = std::max(p1.y, kCrossingHalfLength);
    p2.y = std::max(p2.y, kCrossingHalfLength);
    q1.x = std::max(q1.x, kCrossingHalfLength);
    q2.x = std::max(q2.x, kCrossingHalfLength);

    link_.Log("// EdgeSensor\n");
    // The four points are replaced by their measured crossings in turn, and the first failure
    // skips the rest.
    if (!Send(link_.GetLanguage()->SelectPen(1)) || !EdgeSensorPoint(true, p1) ||
        !EdgeSensorPoint(true, p2) || !EdgeSensorPoint(false, q1) || !EdgeSensorPoint(false, q2)) {
        return false;
    }
    // The corner is where the edge through p1, p2 meets the edge through q1, q2.
    const GVector edgeP(static_cast<double>(p2.x) - p1.x, static_cast<double>(p2.y) - p1.y);
    const GVector edgeQ(static_cast<double>(q2.x) - q1.x, static_cast<double>(q2.y) - q1.y);
    GVector corner;
    // Each line is given by a point and its normal, hence the edge directions turned by 90
    // degrees. Without an intersection there is no corner to report.
    if (!IntersectNormalLines(p1.AsVector(), q1.AsVector(), GVector(-edgeP.y, edgeP.x),
                              GVector(-edgeQ.y, edgeQ.x), corner)) {
        return false;
    }
    const GVector c(corner.x / resolution, corner.y / resolution);
    const GVector middle((static_cast<double>(p1.x) + p2.x) / 2.0 / resolution,
                         (static_cast<double>(p1.y) + p2.y) / 2.0 / resolution);
    const double towardsX = middle.x - c.x;
    const double towardsY = middle.y - c.y;
    const double towardsLength = std::hypot(towardsX, towardsY);
    // Taken before a and b are overwritten below, as it is the expected distance that b keeps.
    const double length = Distance(a, b);
    // If the middle falls on the corner the direction is zero, which avoids a division by zero and
    // puts b on the corner.
    const double ux = towardsLength > 0.0 ? towardsX / towardsLength : 0.0;
    const double uy = towardsLength > 0.0 ? towardsY / towardsLength : 0.0;
    a = Rounded(c.x, c.y);
    b = Rounded(c.x + length * ux, c.y + length * uy);
    return true;
}
