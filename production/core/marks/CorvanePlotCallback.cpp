/*
 * Measures registration marks with a camera, a pointer or the edge sensor and shifts what is cut
 * to fit them. Marks are gathered from BeginMarkLayer on, then LocateMarks or LocateEdge sets the
 * found position of each beside its nominal one. After that the points of curves pass through
 * Corrected, which lets marks_ move them, before the base class sends them. kind_ decides how
 * often the reference marks are chosen anew: for the job, a layer, a curve or a point. runState_
 * carries the camera scale and earlier mark lists over to the next list, whose positions are
 * predicted from them.
 */
#include "production/core/marks/CorvanePlotCallback.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/process/PlaySound.h"
#include "platform/ui/Constants.h"
#include "platform/ui/UiHost.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/Plotter.h"
#include "production/core/Statistic.h"
#include "production/core/WaitForPlotter.h"
#include "production/core/marks/RegmarkDialog.h"
#include "production/core/marks/RegmarkView.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// The scale a camera is converted with until it is learned: pixels per 100000 table units.
constexpr int32_t kDefaultScaleX = -26000;
constexpr int32_t kDefaultScaleY = 20000;
// Every approach to a measuring place comes from this far up and right, so that the table's
// backlash is always taken up the same way.
constexpr int32_t kApproach = 10000;
// An arc whose sweep is smaller than this is a straight line.
const double kNoSweep = std::ldexp(1.0, -51);

// The point helpers add and subtract in 64 bits and then clamp, so 2000000000 + 2000000000 gives
// 2147483647 and not a negative position that would send the head the wrong way.
int32_t Sum(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} + b);
}

GIntPoint Plus(GIntPoint a, GIntPoint b) {
    return GIntPoint(Sum(a.x, b.x), Sum(a.y, b.y));
}

GIntPoint Minus(GIntPoint a, GIntPoint b) {
    return GIntPoint(ClampToInt32(int64_t{a.x} - b.x), ClampToInt32(int64_t{a.y} - b.y));
}

GIntPoint Rounded(const GVector& v) {
    return GIntPoint(RoundHalfAwayClamped(v.x), RoundHalfAwayClamped(v.y));
}

double Distance(const GVector& a, const GVector& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void Sleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A camera error, in a box of its own title.
void CameraMessage(uint32_t messageId) {
    if (ui::UiHost* host = ui::CurrentHost()) {
        host->messageBox(LoadResString(kStrCameraInterface), LoadResString(messageId),
                         MB_OK | MB_ICONWARNING);
    }
}

RegMark Shifted(const RegMark& base, const RegMark& difference) {
    return RegMark(Plus(base.nominal, difference.nominal), Plus(base.found, difference.found));
}

// Nominal and found positions are subtracted separately. The result is no mark but a pair of
// distances, to be added to another mark by Shifted.
RegMark Difference(const RegMark& a, const RegMark& b) {
    return RegMark(Minus(a.nominal, b.nominal), Minus(a.found, b.found));
}

}  // namespace

CorvanePlotCallback::CorvanePlotCallback(double segLengthValue, double toleranceValue,
                                         const GMatrix& passMatrix, Plotter* engine,
                                         GSerialPort& link, Statistic* statistics,
                                         ProgressCancelPanel* progress,
                                         const DravonTableSettings& settings,
                                         int32_t registrationType, int32_t sheetMode,
                                         MarkRunState& runState)
    : DravonCallback(segLengthValue, toleranceValue, passMatrix, engine, link, statistics, progress,
                     settings),
      runState_(runState),
      sheetMode_(sheetMode),
      kind_(KindOf(registrationType)) {
    marks_.mode = ModeOf(registrationType);
}

CorvanePlotCallback::~CorvanePlotCallback() = default;

// The registration type sets two things independently: the kind of fit here and, in KindOf, how
// often marks are chosen. Type 1 is a similarity for the whole job, 2 and 3 are rigid per layer
// and per curve, 4 is affine per point, and any other number is rigid for the job.
int32_t CorvanePlotCallback::ModeOf(int32_t registrationType) {
    switch (registrationType) {
        case 1:
            return RegMarkArray::kModeSimilarity;
        case 4:
            return RegMarkArray::kModeAffine;
        default:
            return RegMarkArray::kModeRigid;
    }
}

int32_t CorvanePlotCallback::KindOf(int32_t registrationType) {
    switch (registrationType) {
        case 2:
            return kPerLayer;
        case 3:
            return kPerCurve;
        case 4:
            return kPerPoint;
        default:
            return kPerJob;
    }
}

GVector CorvanePlotCallback::MappedExact(const GVector& v) const {
    return GVector(v.x * matrix.m00 + v.y * matrix.m10 + matrix.m20,
                   v.x * matrix.m01 + v.y * matrix.m11 + matrix.m21);
}

// Rounds to whole table units, has the marks move the point in place, and rounds again. With reuse
// false the reference marks are chosen anew for this point and later calls with reuse true keep
// them. SetLayerRect, PlotCurve and ChooseJobReferences call it for that choice alone and drop the
// result.
GIntPoint CorvanePlotCallback::Corrected(const GVector& mapped, bool reuse) {
    GVector p(RoundHalfAwayClamped(mapped.x), RoundHalfAwayClamped(mapped.y));
    CompensatePoint(p, 0, reuse);
    return Rounded(p);
}

GIntPoint CorvanePlotCallback::Corrected(GIntPoint p) {
    return Corrected(GVector(p.x, p.y), kind_ != kPerPoint);
}

void CorvanePlotCallback::CompensatePoint(GVector& point, int32_t markCount, bool reuseSelection) {
    // Inside CompensateRect the caller's flag is overruled, so that a rectangle keeps the marks
    // already chosen unless each point is to choose its own.
    if (inRect_) {
        reuseSelection = kind_ != kPerPoint;
    }
    marks_.SelectReferenceMarks(point, markCount, reuseSelection);
}

void CorvanePlotCallback::CompensateRect(GRect& rect) {
    inRect_ = true;
    DravonCallback::CompensateRect(rect);
    inRect_ = false;
}

bool CorvanePlotCallback::CurveStart(int32_t x, int32_t y) {
    // Points from SendArc are corrected already; correcting them here again would apply the shift
    // twice.
    if (passThrough_) {
        return DravonCallback::CurveStart(x, y);
    }
    const GIntPoint p = Corrected(GIntPoint(x, y));
    return DravonCallback::CurveStart(p.x, p.y);
}

bool CorvanePlotCallback::CurveLine(int32_t x, int32_t y) {
    if (passThrough_) {
        return DravonCallback::CurveLine(x, y);
    }
    const GIntPoint p = Corrected(GIntPoint(x, y));
    return DravonCallback::CurveLine(p.x, p.y);
}

bool CorvanePlotCallback::ArcAround(const GVector& centre, const GVector& end, double sweep) {
    const bool reuse = kind_ != kPerPoint;
    const GIntPoint start = Corrected(MappedExact(current), reuse);
    const GIntPoint mappedCentre = Corrected(MappedExact(centre), reuse);
    const GIntPoint mappedEnd = Corrected(MappedExact(end), reuse);
    // A mirroring matrix turns the direction of rotation round. The points have been through the
    // matrix, the sweep has not, so its sign is changed by hand.
    if (mirrored) {
        sweep = -sweep;
    }
    return SendArc(start, mappedCentre, mappedEnd, sweep, end);
}

bool CorvanePlotCallback::SendArc(GIntPoint start, GIntPoint centre, GIntPoint end, double sweep,
                                  const GVector& endBefore) {
    // The corrected points go to the table as they are.
    passThrough_ = true;
    bool ok = true;
    // An arc can open a curve. The start is then sent first, unless the head already stands there,
    // and the arc is left out if that fails. passThrough_ is reset on either path, or later points
    // would go to the table uncorrected.
    if (pointsSent_ == 0) {
        firstPoint_ = current;
        pointsSent_ = 1;
        ok = start == lastPoint_ || DravonCallback::CurveStart(start.x, start.y);
    }
    ok = ok && CurveArc(start, centre, end, sweep);
    passThrough_ = false;
    // Kept as it was before the mapping, because the next arc maps and corrects current itself.
    current = endBefore;
    return ok;
}

// The three points are corrected with one choice of marks: the start may choose anew, middle and
// end reuse its choice. Separate choices could bend the arc out of shape. What is too short or too
// flat for an arc falls back to straight lines through Point, which gets the points unmapped.
bool CorvanePlotCallback::ArcTo(const GVector& middle, const GVector& end) {
    const GIntPoint start = Corrected(MappedExact(current), kind_ != kPerPoint);
    const GIntPoint mappedMiddle = Corrected(MappedExact(middle), true);
    const GIntPoint mappedEnd = Corrected(MappedExact(end), true);
    const GVector a(start.x, start.y);
    const GVector b(mappedMiddle.x, mappedMiddle.y);
    const GVector c(mappedEnd.x, mappedEnd.y);
    const double tol = matrix.TransformLength(segLength);
    if (Distance(c, a) < tol || Distance(c, b) < tol || Distance(b, a) < tol) {
        return Point(end, kFlattenedPoint);
    }
    // The middle nearly on the chord: two straight lines.
    const double middleDistance = Distance(b, a);
    const double chord = Distance(c, a);
    // The point on the chord as far from the start as the middle is. For (0,0), (50,3) and (100,0)
    // that is about (50.09,0), so the middle lies about 3 off the chord and a tolerance of 5 gives
    // two lines. The tests above have ruled out a chord shorter than the tolerance.
    const GVector onChord(a.x + (c.x - a.x) * middleDistance / chord,
                          a.y + (c.y - a.y) * middleDistance / chord);
    if (Distance(b, onChord) < tol) {
        return Point(middle, kFlattenedPoint) && Point(end, kFlattenedPoint);
    }
    GVector centre;
    double radius = 0.0;
    double sweep = 0.0;
    // Worked out from mapped points, so any mirroring is already in the sweep and its sign is not
    // turned as in ArcAround.
    ArcThroughThreePoints(a, b, c, centre, radius, sweep);
    if (std::fabs(sweep) < kNoSweep) {
        return Point(end, kFlattenedPoint);
    }
    return SendArc(start, Rounded(centre), mappedEnd, sweep, end);
}

void CorvanePlotCallback::SetLayerRect(const GRect& rect) {
    // FindStoredMarks compares this number to tell which layer a stored list was measured on, so
    // it has to go up once for each layer.
    ++marks_.layerNumber;
    DravonCallback::SetLayerRect(rect);
    if (kind_ == kPerLayer) {
        const GVector centre((static_cast<int64_t>(rect.left) + rect.right) / 2,
                             (static_cast<int64_t>(rect.top) + rect.bottom) / 2);
        Corrected(MappedExact(centre), false);
    }
}

bool CorvanePlotCallback::IsMarkLayerCurve() const {
    return inCameraLayer_ || IsCameraLayer();
}

bool CorvanePlotCallback::PlotCurve(const GCurve& curve) {
    // Curves that describe marks count as done without being cut.
    if (IsMarkLayerCurve()) {
        return true;
    }
    if (kind_ == kPerCurve) {
        const GRect box = curve.GetBoundRect();
        const GVector centre((static_cast<int64_t>(box.left) + box.right) / 2,
                             (static_cast<int64_t>(box.top) + box.bottom) / 2);
        Corrected(MappedExact(centre), false);
    }
    return DravonCallback::PlotCurve(curve);
}

void CorvanePlotCallback::BeginMarkLayer(int32_t table, int32_t column, int32_t row,
                                         int32_t position) {
    // The old list goes and the new one is labelled with its place in the job; FindStoredMarks
    // later matches stored lists by these labels. The camera layer stays open for AddMark until
    // LocateMarks or LocateEdge closes it.
    marks_.Empty();
    marks_.tableCount = table;
    marks_.column = column;
    marks_.row = row;
    marks_.positionIndex = position;
    inCameraLayer_ = true;
}

void CorvanePlotCallback::AddMark(int32_t x, int32_t y) {
    // A mark record outside a camera layer belongs to no mark list.
    if (!inCameraLayer_) {
        return;
    }
    const RegMark mark(Mapped(GVector(x, y)));
    if (sheetMode_ != 2) {
        marks_.Add(mark);
        return;
    }
    // Sheet mode 2 walks the marks from the sheet's leading edge.
    int32_t at = 0;
    // Finds the place by x, then by y, behind equal marks. With marks at x 100 and 300, one at 200
    // goes in at index 1. MeasureSheet counts on this order when it takes the last mark but one.
    while (at < marks_.GetSize() &&
           (marks_[at].nominal.x < mark.nominal.x ||
            (marks_[at].nominal.x == mark.nominal.x && marks_[at].nominal.y <= mark.nominal.y))) {
        ++at;
    }
    marks_.InsertAt(at, mark);
}

// Takes hundredths of a millimetre; the table size is kept ten times finer, hence the division. A
// target off the table is clamped to its edge, so the head may stop short of p. On false either
// tableLost or cancelled has been set, and callers tell the two cases apart by them. The inner max
// keeps the upper bound from falling below the lower one, which clamp does not allow.
bool CorvanePlotCallback::MovePlotterAndWait(GIntPoint p, bool wait, bool penDown) {
    p.x = std::clamp(p.x, 0, std::max(0, plotterWidth_ / 10));
    p.y = std::clamp(p.y, 0, std::max(0, plotterHeight_ / 10));
    link_.Log("// MovePlotterAndWait((%d, %d), %s, %s)\n", Sum(p.x, 0) * 10, p.y * 10,
              wait ? "True" : "False", penDown ? "True" : "False");
    const bool moved = penDown ? PenDownMove(p.x, p.y) : PenUpMove(p.x, p.y);
    // Some plotter languages need a separate command to carry out the move; for the others the
    // string is empty and nothing is sent.
    const std::string go = link_.GetLanguage()->FormatCommand(PlotterCommand::DoMove);
    if (!moved || (!go.empty() && !Send(go))) {
        tableLost = 1;
        return false;
    }
    if (wait) {
        const int32_t answer = WaitForPlotter(link_, progress_, true, statistics_, nullptr);
        if (answer == static_cast<int32_t>(SendResult::CancelProduction)) {
            // The operator ended the wait: the run ends cancelled, not as a lost table.
            cancelled = 1;
            return false;
        }
        if (answer != 1) {
            tableLost = 1;
            return false;
        }
    }
    return true;
}

// Looks up to the given number of times, 100 ms apart, as long as the mark is merely not found; 10
// tries make 9 pauses. An image or memory error is shown and ends the attempt at once. x and y
// come back as the mark's offset in pixels, not as a table position.
bool CorvanePlotCallback::LocateWithRetry(Locator& locator, int32_t tries, int32_t& x, int32_t& y,
                                          int32_t& width, int32_t& height) {
    while (tries > 0) {
        switch (locator.FindMark(x, y, &width, &height, false, 0)) {
            case FindMarkResult::kFound:
                return true;
            case FindMarkResult::kImageError:
                CameraMessage(kStrCannotReadImage);
                return false;
            case FindMarkResult::kOutOfMemory:
                CameraMessage(kStrOutOfMemory);
                return false;
            case FindMarkResult::kNotFound:
                break;
        }
        if (--tries > 0) {
            Sleep(100);
        }
    }
    return false;
}

bool CorvanePlotCallback::LocateFromApproach(Locator& locator, GIntPoint at, int32_t& x,
                                             int32_t& y) {
    int32_t width = 0;
    int32_t height = 0;
    // Near the far edges the approach point is clamped to the table, so the way back to the place
    // is shorter there.
    if (!MovePlotterAndWait(Plus(at, GIntPoint(kApproach, kApproach)), true, false) ||
        !MovePlotterAndWait(at, true, false)) {
        return false;
    }
    Sleep(500);
    return LocateWithRetry(locator, 1, x, y, width, height);
}

// Turns a pixel offset into hundredths of a millimetre: with the default scale 26 pixels in x
// become 26 * 100000 / -26000 = -100. The first call that may learn measures the real scale by
// seeing the same mark from two head positions: if a move of 200 shifts it by -52 pixels, the
// scale is -52 * 100000 / 200 = -26000.
void CorvanePlotCallback::PixelOffsetToTable(Locator& locator, GIntPoint p, int32_t& dx,
                                             int32_t& dy, bool learn) {
    GIntPoint scale = runState_.scale;
    if (scale.x == 0 || scale.y == 0) {
        scale = GIntPoint(kDefaultScaleX, kDefaultScaleY);
        if (learn && locator.GetKind() >= Locator::kKindCamera) {
            // The default is stored before measuring, so that a failed attempt is not repeated for
            // every further mark.
            runState_.scale = scale;
            int32_t x0 = 0;
            int32_t y0 = 0;
            if (LocateFromApproach(locator, p, x0, y0)) {
                int32_t b = 400;
                GIntPoint target = p;
                int32_t x1 = 0;
                int32_t y1 = 0;
                bool found = false;
                do {
                    // Steps of 200, 100, 50, 25 and 12 are tried until the mark stays in view. By
                    // the default signs the step brings the mark nearer to the middle of the
                    // picture. A find at 12 is turned down below, where more than 20 is asked for,
                    // as so short a move gives too coarse a scale.
                    b /= 2;
                    target = Plus(p, GIntPoint(x0 < 0 ? -b : b, y0 <= 0 ? b : -b));
                    found = LocateFromApproach(locator, target, x1, y1);
                } while (!found && b > 20);
                const GIntPoint m = Minus(target, p);
                if (found && std::abs(m.x) > 20 && std::abs(m.y) > 20) {
                    const int64_t sx = (int64_t{x1} - x0) * 100000 / m.x;
                    // A scale this close to zero is not believed and the default stays. It also
                    // keeps zero out of the divisions below.
                    if (std::llabs(sx) > 1000) {
                        const int64_t sy = (int64_t{y1} - y0) * 100000 / m.y;
                        if (std::llabs(sy) > 1000) {
                            runState_.scale = GIntPoint(ClampToInt32(sx), ClampToInt32(sy));
                        }
                    }
                }
            }
            scale = runState_.scale;
        }
    }
    dx = ClampToInt32(int64_t{dx} * 100000 / scale.x);
    dy = ClampToInt32(int64_t{dy} * 100000 / scale.y);
}

// Looks for a mark around p on rings of a hexagonal grid: level 1 gives 6 places, level 2 another
// 12 and level 3 another 18, nearer rings first. On success p becomes the place from which the
// mark was seen, because x and y are measured from there. False can mean not found, Ctrl pressed
// or a failed move, and leaves the head wherever it got to.
bool CorvanePlotCallback::SearchMark(Locator& locator, GIntPoint& p, int32_t& x, int32_t& y,
                                     int32_t& width, int32_t& height) {
    // Circles of radius r cover a plane without gaps when their centres lie sqrt(3) * r apart on
    // such a grid; the factor 0.75 makes them overlap. A radius setting of 2000 is 200 hundredths
    // and gives a spacing of about 260.
    const double d = extendedSearchRadius / 10.0 * std::sqrt(3.0) * 0.75;
    const auto offset = [d](double degrees, double times) {
        const double a = degrees * std::numbers::pi / 180.0;
        return GIntPoint(RoundHalfAwayClamped(times * d * std::cos(a)),
                         RoundHalfAwayClamped(times * d * std::sin(a)));
    };
    std::vector<GIntPoint> places;
    for (int32_t a = 0; a < 360; a += 60) {
        places.push_back(Plus(p, offset(a, 1)));
    }
    if (extendedSearchLevel >= 2) {
        for (int32_t a = 0; a < 360; a += 60) {
            places.push_back(Plus(Plus(p, offset(a, 1)), offset(a - 60, 1)));
            places.push_back(Plus(p, offset(a, 2)));
        }
    }
    if (extendedSearchLevel >= 3) {
        for (int32_t a = 0; a < 360; a += 60) {
            const GIntPoint outer = Plus(p, offset(a, 2));
            places.push_back(Plus(outer, offset(a - 60, 1)));
            places.push_back(Plus(outer, offset(a, 1)));
            places.push_back(Plus(outer, offset(a + 60, 1)));
        }
    }
    for (const GIntPoint& place : places) {
        if (ui::IsControlDown() || !MovePlotterAndWait(place, true, false)) {
            return false;
        }
        if (LocateWithRetry(locator, 5, x, y, width, height)) {
            p = place;
            return true;
        }
    }
    return false;
}

GIntPoint CorvanePlotCallback::CameraOffsetHundredths() const {
    return GIntPoint(RoundHalfAwayClamped(cameraOffset.x / 10.0),
                     RoundHalfAwayClamped(cameraOffset.y / 10.0));
}

bool CorvanePlotCallback::IsOffTable(GIntPoint t, const RegMark& mark) const {
    const int32_t width = plotterWidth_ / 10;
    const int32_t height = plotterHeight_ / 10;
    // Here t is the head position that puts the camera over the mark. Beyond the far edges either
    // point rules the mark out. Below zero there is leeway: at the first position a head target of
    // -250 for a mark at 50 passes, and MovePlotterAndWait clamps the target to 0. At later
    // positions a negative x of the head is enough to rule it out.
    return (t.x < 0 && (marks_.positionIndex > 0 || mark.found.x < 0)) ||
           (t.y < 0 && mark.found.y < 0) || t.x > width || mark.found.x > width || t.y > height ||
           mark.found.y > height;
}

// Measures one mark: goes to its predicted place, looks, and asks the operator when nothing
// fitting is seen, until the mark is found, placed, skipped or the run is cancelled. False means
// that a move failed. A cancel in the dialog returns true with cancelled set, so the caller has to
// check that as well. When the mark is accepted, its found position is the measured one and valid
// is 1.
bool CorvanePlotCallback::AcceptMark(Locator* locator, int32_t index, MarkDecision& decision,
                                     bool forceDialog) {
    if (forceDialog) {
        // This changes the member itself, so the search stays off for the marks that follow too.
        extendedSearchLevel = 0;
    }
    decision = MarkDecision();
    int32_t acceptCenter = ReadSetting(shared_settings::kAcceptCenter) == 1 ? 1 : 0;
    const GIntPoint c = CameraOffsetHundredths();
    RegMark& mark = marks_[index];
    GIntPoint t = Plus(mark.found, c);
    if (locator == nullptr || !locator->IsOpen()) {
        cancelled = 1;
        return true;
    }
    // The pointer finds nothing by itself: the operator always places it, and his choice is
    // not the camera's setting.
    const bool pointer = locator->GetKind() < Locator::kKindCamera;
    if (IsOffTable(t, mark)) {
        decision.skip = true;
        return true;
    }
    if (!MovePlotterAndWait(t, true, false)) {
        return false;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    bool firstTurn = true;
    const int32_t storedAcceptCenter = acceptCenter;
    while (true) {
        const bool operatorPlaces = pointer || acceptCenter == 1;
        bool found = false;
        int32_t width = 0;
        int32_t height = 0;
        if (!operatorPlaces) {
            found = LocateWithRetry(*locator, 10, dx, dy, width, height);
            // The wider search is meant for the first two marks of later tables; the marks after
            // them are predicted from marks already measured.
            if (!found && extendedSearchLevel > 0 && index < 2 && marks_.tableCount > 0) {
                // The search's own sighting is the mark's: a mark seen only now and then
                // would be lost again by another look.
                found = SearchMark(*locator, t, dx, dy, width, height);
                // The search has moved the head, so it goes back to the expected place before the
                // dialog opens there.
                if (!found && (tableLost != 0 || !MovePlotterAndWait(t, true, false))) {
                    return false;
                }
            }
        }
        if (found) {
            // The first sighting sets the size that later ones are compared with, and the
            // operator's Previous or Next sets it anew. With a reference width of 40, widths from
            // 20 to 80 pass; anything else is taken for a different object and counts as not
            // found.
            if (lastMarkWidth_ == 0 || decision.back || decision.forward) {
                lastMarkWidth_ = width;
                lastMarkHeight_ = height;
            } else if (width < lastMarkWidth_ / 2 || width > lastMarkWidth_ * 2 ||
                       height < lastMarkHeight_ / 2 || height > lastMarkHeight_ * 2) {
                found = false;
            }
        }
        // A forced dialog opens on the first turn even if the mark was seen. On later turns a
        // sighting ends the loop.
        if (!(firstTurn && forceDialog)) {
            if (found) {
                break;
            }
            if (!pointer) {
                PlaySoundAsync(std::filesystem::path(GetProgramDirectory()) / "NoMark.wav");
            }
        }
        RegmarkDialog dialog(LoadResString(kStrCenterOnRegmark));
        dialog.m_x = t.x;
        dialog.m_y = t.y;
        dialog.m_plotCallback = this;
        dialog.m_locator = locator;
        dialog.m_manual = operatorPlaces ? 1 : 0;
        const bool clocksRan = statistics_ != nullptr && statistics_->IsRunning();
        const bool wasBusy = clocksRan && statistics_->IsBusy();
        // Busy is taken off while the operator has the dialog open and is put back afterwards just
        // as it was.
        if (clocksRan) {
            statistics_->SetBusy(false);
        }
        const int32_t result = dialog.DoModal();
        if (clocksRan) {
            statistics_->SetBusy(wasBusy);
        }
        decision.skip = dialog.m_skipThis != 0;
        decision.skipRest = dialog.m_skipRest != 0;
        if (!pointer) {
            acceptCenter = dialog.m_manual != 0 ? 1 : 0;
        }
        if (result == RegmarkDialog::kEndPrevious) {
            decision.back = true;
        } else if (result == RegmarkDialog::kEndNext) {
            decision.forward = true;
        } else if (result != RegmarkDialog::kEndOk) {
            // Cancel production, and every end of a dialog nobody could answer.
            cancelled = 1;
            decision.skip = true;
            decision.skipRest = true;
        }
        if (decision.skip) {
            break;
        }
        t = GIntPoint(dialog.m_x, dialog.m_y);
        // A mark centred by hand lies exactly under the camera, so there is no pixel offset to
        // convert. Otherwise the loop looks again from where the operator left the head.
        if (pointer || acceptCenter == 1) {
            dx = 0;
            dy = 0;
            break;
        }
        if (!MovePlotterAndWait(t, true, false)) {
            return false;
        }
        firstTurn = false;
    }
    if (acceptCenter != storedAcceptCenter) {
        WriteSetting(shared_settings::kAcceptCenter, acceptCenter);
    }
    if (decision.skip) {
        return true;
    }
    if (!pointer && acceptCenter != 1) {
        // From head position to mark: with t (5000,3000), a converted offset of (40,-20) and a
        // camera offset of (-300,0), t becomes (4960,3020) and the mark is found at (5260,3020).
        PixelOffsetToTable(*locator, t, dx, dy, true);
        t = Minus(t, GIntPoint(dx, dy));
    }
    mark.found = Minus(t, c);
    mark.valid = 1;
    return true;
}

// Where p would lie if the marks of an earlier list still held. The offset carries p to the feed
// position of that list and is taken off again: (1000,500) with offset (4000,0) is corrected as
// (5000,500), and a result of (5012,497) gives (1012,497). It works on a copy, as the list is
// const here and choosing marks is not.
GIntPoint CorvanePlotCallback::StoredCorrection(const RegMarkArray& stored, GIntPoint offset,
                                                GIntPoint p) const {
    RegMarkArray working(stored);
    working.mode = marks_.mode;
    const GIntPoint there = Plus(p, offset);
    GVector v(there.x, there.y);
    working.SelectReferenceMarks(v, 0, false);
    return Minus(Rounded(v), offset);
}

// Picks the earlier list that best foretells this one, in falling order of likeness: at a later
// position the newest list of the same layer and row, then the last list if it is the same place
// one layer before, then a match by sheet mode and table, and finally the oldest list. Null
// therefore means that nothing is stored. The pointer refers into storedTableMarks and goes stale
// when a list is added there.
const RegMarkArray* CorvanePlotCallback::FindStoredMarks(GIntPoint& offset) const {
    offset = GIntPoint();
    const std::vector<RegMarkArray>& lists = runState_.storedTableMarks;
    if (lists.empty()) {
        return nullptr;
    }
    const RegMarkArray& me = marks_;
    const auto newest = [&lists](auto match) -> const RegMarkArray* {
        for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
            if (match(*it)) {
                return &*it;
            }
        }
        return nullptr;
    };
    // When set, the newest matching list of whatever table serves, so that a drift is followed
    // from table to table; otherwise later tables look to the lists of table 0.
    const bool anyTable = trackIncreasingDeviation != 0;
    const RegMarkArray* found = nullptr;
    if (me.positionIndex >= 1) {
        found = newest([&](const RegMarkArray& l) {
            return l.layerNumber == me.layerNumber && l.row == me.row;
        });
    }
    if (found == nullptr && me.layerNumber > 0) {
        const RegMarkArray& last = lists.back();
        if (last.tableCount == me.tableCount && last.column == me.column && last.row == me.row &&
            last.positionIndex == me.positionIndex && last.layerNumber == me.layerNumber - 1) {
            found = &last;
        }
    }
    if (found == nullptr) {
        if (sheetMode_ == 0 || (me.column == 0 && me.row == 0)) {
            if (me.tableCount > 0) {
                found = newest([&](const RegMarkArray& l) {
                    return (anyTable || l.tableCount == 0) && l.column == me.column &&
                           l.row == me.row && l.layerNumber == me.layerNumber &&
                           l.positionIndex == me.positionIndex;
                });
            } else {
                found = newest([&](const RegMarkArray& l) {
                    return l.column == me.column && l.row == me.row &&
                           l.positionIndex == me.positionIndex;
                });
            }
        } else {
            found = newest([&](const RegMarkArray& l) {
                return (anyTable || l.tableCount == 0) && l.layerNumber == me.layerNumber &&
                       l.positionIndex == me.positionIndex;
            });
        }
        if (found == nullptr) {
            found = &lists.front();
        }
    }
    // A list from another feed position lies elsewhere along the material; the offset is the
    // mapped distance between the two positions. Without an engine it stays zero.
    if (found->positionIndex != me.positionIndex && engine_ != nullptr) {
        const auto feedPoint = [this](int32_t position) {
            return Mapped(GVector(engine_->GetPosition(position), 0));
        };
        offset = Minus(feedPoint(me.positionIndex), feedPoint(found->positionIndex));
    }
    return found;
}

// Puts the two marks to be measured first at the front and leaves the rest in their order. For
// marks at x 100, 900 and 500 the order becomes 100, 500, 900, or 900, 100, 500 with
// furthestMarkFirst, where a wide pair gives the angle early.
void CorvanePlotCallback::OrderMarks(const RegMarkArray* stored, GIntPoint storedOffset) {
    const int32_t width = plotterWidth_ / 10;
    const GIntPoint c = CameraOffsetHundredths();
    struct Candidate {
        int32_t index;
        GIntPoint at;
    };
    std::vector<Candidate> candidates;
    for (int32_t i = 0; i < marks_.GetSize(); ++i) {
        const GIntPoint at = stored != nullptr
                                 ? StoredCorrection(*stored, storedOffset, marks_[i].nominal)
                                 : marks_[i].nominal;
        // A mark counts if both it and the head position that shows it lie short of the table's
        // far edge; otherwise a mark that cannot be reached might be put first.
        if (at.x < width && int64_t{at.x} + c.x < width) {
            candidates.push_back({i, at});
        }
    }
    if (candidates.empty()) {
        return;
    }
    const auto leftmost = [&](int32_t skip) {
        const Candidate* best = nullptr;
        for (const Candidate& k : candidates) {
            if (k.index != skip && (best == nullptr || k.at.x < best->at.x ||
                                    (k.at.x == best->at.x && k.at.y <= best->at.y))) {
                best = &k;
            }
        }
        return best;
    };
    const Candidate* first = leftmost(-1);
    const Candidate* other = nullptr;
    if (furthestMarkFirst != 0) {
        for (const Candidate& k : candidates) {
            if (k.index != first->index && (other == nullptr || k.at.x > other->at.x ||
                                            (k.at.x == other->at.x && k.at.y >= other->at.y))) {
                other = &k;
            }
        }
    } else {
        other = leftmost(first->index);
    }
    std::vector<int32_t> order;
    if (other != nullptr && furthestMarkFirst != 0) {
        order = {other->index, first->index};
    } else if (other != nullptr) {
        order = {first->index, other->index};
    } else {
        order = {first->index};
    }
    RegMarkArray sorted(marks_);
    sorted.Empty();
    for (int32_t index : order) {
        sorted.Add(marks_[index]);
    }
    for (int32_t i = 0; i < marks_.GetSize(); ++i) {
        if (std::find(order.begin(), order.end(), i) == order.end()) {
            sorted.Add(marks_[i]);
        }
    }
    marks_ = sorted;
}

// Sets the place where AcceptMark will look first. The first mark follows earlier lists, the
// second adds what the first has just shown, and the others follow from the marks already measured
// on this list.
void CorvanePlotCallback::PredictMark(int32_t index, const RegMarkArray* stored, GIntPoint offset) {
    RegMark& mark = marks_[index];
    if (index == 0 && stored != nullptr) {
        if ((sheetMode_ == 1 || sheetMode_ == 2) && runState_.firstMark) {
            std::vector<const RegMark*> references = {&*runState_.firstMark};
            if (runState_.columnMark) {
                references.push_back(&*runState_.columnMark);
            }
            if (runState_.rowMark) {
                references.push_back(&*runState_.rowMark);
            }
            // Filled up with nulls to three entries, because the call below names all three even
            // when just one or two marks are known.
            references.resize(3, nullptr);
            GVector p(mark.nominal.x, mark.nominal.y);
            CorrectPoint(p, RegMarkArray::kModeAffine, references[0], references[1], references[2]);
            mark.found = Rounded(p);
        } else {
            mark.found = StoredCorrection(*stored, offset, mark.nominal);
        }
    } else if (index == 1 && stored != nullptr) {
        const RegMark& first = marks_[0];
        if (stored->GetSize() < 2) {
            mark.found = Plus(mark.nominal, Minus(first.found, first.nominal));
        } else {
            // The distance between the two marks is taken from the stored list, the starting point
            // from the first mark just measured. If the stored list puts them at (105,100) and
            // (907,104) and the first was found at (110,102), the second is expected at (912,106).
            // With fewer than two stored marks there is no angle to take over, and the plain shift
            // is used.
            mark.found = Plus(first.found, Minus(StoredCorrection(*stored, offset, mark.nominal),
                                                 StoredCorrection(*stored, offset, first.nominal)));
        }
    } else {
        GVector p(mark.nominal.x, mark.nominal.y);
        marks_.SelectReferenceMarks(p, index, false);
        mark.found = Rounded(p);
    }
}

// Walks through the marks, predicting and measuring each, and lets the operator step back, forward
// or skip. When the table is lost or the run cancelled it returns false before anything is stored,
// so half-measured lists never serve as a pattern. Choosing the job's references comes last, when
// the list is final.
bool CorvanePlotCallback::LocateMarks(Locator* locator, int32_t& columnFeed,
                                      int32_t& measuredLength) {
    inCameraLayer_ = false;
    if (marks_.IsEmpty()) {
        return true;
    }
    RegmarkView::Show(marks_);
    // Scroll Lock makes the dialog open at the first mark, even when the camera sees it.
    bool forceDialog = ui::IsScrollLockOn();
    lastMarkWidth_ = 0;
    lastMarkHeight_ = 0;
    GIntPoint offset;
    // The stored list is copied: this walk may store its own list beside it.
    std::optional<RegMarkArray> stored;
    if (const RegMarkArray* found = FindStoredMarks(offset)) {
        stored = *found;
        stored->mode = marks_.mode;
    }
    const RegMarkArray* predictor = stored ? &*stored : nullptr;
    if (sheetMode_ < 2 && marks_.GetSize() >= 2) {
        OrderMarks(predictor, offset);
    }
    bool reached = true;
    int32_t index = 0;
    while (index < marks_.GetSize()) {
        RegmarkView::SetCurrent(index);
        // Equal positions mean that nothing has been set for this mark yet. After a step back the
        // mark normally has its measured position, and the look starts from there.
        if (marks_[index].found == marks_[index].nominal) {
            PredictMark(index, predictor, offset);
        }
        MarkDecision decision;
        if (!AcceptMark(locator, index, decision, forceDialog)) {
            reached = false;
            break;
        }
        if (cancelled != 0) {
            break;
        }
        // The marks behind go first, while index still points at this one. After a skip the next
        // mark has moved up into the same index, which is why index does not go up then.
        if (decision.skipRest) {
            marks_.RemoveAfter(index);
        }
        if (decision.skip) {
            marks_.RemoveAt(index);
        }
        forceDialog = decision.back || decision.forward;
        if (decision.back) {
            index = std::max(0, index - 1);
        } else if (!decision.skip) {
            ++index;
        }
    }
    RegmarkView::SetCurrent(-1);
    RegmarkView::Close();
    if (!reached || cancelled != 0) {
        return false;
    }
    if (marks_.tableCount == 0 && marks_.positionIndex == 0 && marks_.column == 0 &&
        marks_.row == 0 && !marks_.IsEmpty()) {
        UpdateOffsetHistory();
    }
    runState_.storedTableMarks.push_back(marks_);
    if (marks_.positionIndex == 0 && !marks_.IsEmpty()) {
        RememberFirstMarks(columnFeed);
    }
    if (sheetMode_ == 2 && marks_.column == 0 && marks_.row == 0) {
        MeasureSheet(measuredLength);
    }
    ChooseJobReferences();
    return true;
}

// Keeps the first mark of the sheets at the origin, the next column and the next row, from which
// PredictMark works out where other sheets lie. columnFeed is in a unit ten times finer than the
// marks, hence the factors of 10.
void CorvanePlotCallback::RememberFirstMarks(int32_t& columnFeed) {
    MarkRunState& run = runState_;
    const RegMark& first = marks_[0];
    if (marks_.column == 0 && marks_.row == 0 && marks_.tableCount > 0) {
        // Taken before firstMark is overwritten below, as both marks must come from the same
        // table. Unless deviation is tracked, the differences are taken once and then kept.
        if (run.firstMark && (run.differencesPending || trackIncreasingDeviation != 0)) {
            if (run.columnMark) {
                run.columnDifference = Difference(*run.columnMark, *run.firstMark);
            }
            if (run.rowMark) {
                run.rowDifference = Difference(*run.rowMark, *run.firstMark);
            }
            run.differencesPending = false;
        }
        if (!run.columnMark && run.firstMark) {
            // With no second column measured, the feed is corrected by how far the first mark has
            // moved since the last table: from 1200 to 1250 adds 500.
            columnFeed =
                ClampToInt32(columnFeed + (int64_t{first.found.x} - run.firstMark->found.x) * 10);
        }
        run.firstMark = first;
        if (run.columnMark) {
            // The column mark of the new table is not measured yet, so it moves along with the
            // first mark: if they were 5000 apart and the first is now at 130, it is put at 5130.
            run.columnMark = Shifted(first, run.columnDifference);
        }
        if (run.rowMark) {
            run.rowMark = Shifted(first, run.rowDifference);
        }
    } else if (marks_.column == 0 && marks_.row == 0) {
        run.firstMark = first;
    } else if (marks_.column == 1 && marks_.row == 0) {
        run.columnMark = first;
        if (run.firstMark) {
            // The feed is set to the measured distance between the two columns: marks found at
            // 1200 and 51200 give 500000.
            columnFeed = ClampToInt32((int64_t{first.found.x} - run.firstMark->found.x) * 10);
        }
    } else if (marks_.column == 0 && marks_.row == 1) {
        run.rowMark = first;
    }
}

// Measures from the corrected left edge at half the table's height to 2000 before the last mark
// but one. With the edge at 50 and that mark at 82000 the length is (80000 - 50) * 10 = 799500. If
// there are fewer than two marks, or that end is not more than 100 beyond the edge, nine tenths of
// the corrected right edge is used instead.
void CorvanePlotCallback::MeasureSheet(int32_t& measuredLength) {
    GVector left(0, plotterHeight_ / 20);
    GVector right(plotterWidth_ / 10, plotterHeight_ / 20);
    marks_.SelectReferenceMarks(left, 0, false);
    marks_.SelectReferenceMarks(right, 0, false);
    const int64_t e = RoundHalfAwayClamped(left.x);
    int64_t f = 0;
    if (marks_.GetSize() >= 2) {
        f = int64_t{marks_[marks_.GetSize() - 2].found.x} - 2000;
    }
    if (marks_.GetSize() < 2 || e + 100 >= f) {
        f = int64_t{RoundHalfAwayClamped(right.x)} * 9 / 10;
    }
    measuredLength = ClampToInt32((f - e) * 10);
}

void CorvanePlotCallback::ChooseJobReferences() {
    if (kind_ != kPerJob) {
        return;
    }
    const GVector centre((static_cast<int64_t>(sourceRect.left) + sourceRect.right) / 2,
                         (static_cast<int64_t>(sourceRect.top) + sourceRect.bottom) / 2);
    // The centre of the job chooses the marks once; the points cut later reuse that choice.
    Corrected(MappedExact(centre), false);
}

bool CorvanePlotCallback::LocateEdge(bool /*flag*/, Locator* /*locator*/, int32_t& /*columnFeed*/,
                                     int32_t& /*measuredLength*/) {
    inCameraLayer_ = false;
    // The sensor works on a pair of marks; with any other number the list is left as it is and the
    // run goes on.
    if (marks_.GetSize() != 2) {
        return true;
    }
    // The left mark goes first, so that the sensor is given the pair in a fixed order.
    if (marks_[1].found.x < marks_[0].found.x) {
        marks_.MoveTo(1, 0);
    }
    GIntPoint offset;
    if (const RegMarkArray* found = FindStoredMarks(offset)) {
        RegMarkArray stored(*found);
        stored.mode = marks_.mode;
        marks_[0].found = StoredCorrection(stored, offset, marks_[0].nominal);
        marks_[1].found =
            Plus(marks_[0].found, Minus(StoredCorrection(stored, offset, marks_[1].nominal),
                                        StoredCorrection(stored, offset, marks_[0].nominal)));
    }
    // The sensor takes and gives the table's own units (micrometres = units x XYResolution);
    // the marks are in hundredths of a millimetre.
    const double resolution = link_.GetLanguage()->current()->XYResolution;
    // With a resolution of 25 micrometres this is 0.4, so 1000 hundredths, which are 10 mm, become
    // 400 units. A resolution of zero or less would make the division useless, and the numbers
    // then go through unchanged.
    const double unitsPerHundredth = resolution > 0.0 ? 10.0 / resolution : 1.0;
    const auto tableUnits = [unitsPerHundredth](GIntPoint p) {
        return Rounded(GVector(p.x * unitsPerHundredth, p.y * unitsPerHundredth));
    };
    GIntPoint a = tableUnits(marks_[0].found);
    GIntPoint b = tableUnits(marks_[1].found);
    // The sensor gets the expected places in a and b, and the measured ones are read back from the
    // same two variables.
    if (!EdgeSensor(a, b)) {
        return false;
    }
    marks_[0].found = Rounded(GVector(a.x / unitsPerHundredth, a.y / unitsPerHundredth));
    marks_[1].found = Rounded(GVector(b.x / unitsPerHundredth, b.y / unitsPerHundredth));
    if (marks_.tableCount == 0 && marks_.positionIndex == 0 && marks_.column == 0 &&
        marks_.row == 0) {
        UpdateOffsetHistory();
        runState_.storedTableMarks.push_back(marks_);
    }
    if (kind_ == kPerJob) {
        GVector p(marks_[0].nominal.x, marks_[0].nominal.y);
        marks_.SelectReferenceMarks(p, 0, false);
    }
    return true;
}

// Adds the first mark's shift to the stored offset history, ten times finer than the marks:
// nominal 1000 and found 1012 add 120. It does so when the setting is 2 and then sets it to 1, so
// that one request is added once. A mark found exactly at its nominal place leaves the request
// standing.
void CorvanePlotCallback::UpdateOffsetHistory() {
    const RegMark& first = marks_[0];
    if (first.found == first.nominal || ReadSetting(shared_settings::kUpdateOffset) != 2) {
        return;
    }
    const std::string section = shared_settings::kHistorySection;
    const std::string xName = std::string(shared_settings::kOffsetXHistory) + "_0";
    const std::string yName = std::string(shared_settings::kOffsetYHistory) + "_0";
    const int64_t dx = (int64_t{first.found.x} - first.nominal.x) * 10;
    const int64_t dy = (int64_t{first.found.y} - first.nominal.y) * 10;
    WriteRegistryInt(ClampToInt32(ReadRegistryInt(0, xName, section) + dx), xName, section);
    WriteRegistryInt(ClampToInt32(ReadRegistryInt(0, yName, section) + dy), yName, section);
    WriteSetting(shared_settings::kUpdateOffset, 1);
}
