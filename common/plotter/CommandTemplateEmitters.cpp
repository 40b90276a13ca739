// The command emitters of PlotterLanguage: each scales and limits its values by the current
// language before the template formats them. All scaling is done in doubles; only a 'd'
// placeholder rounds.
#include "common/plotter/CommandTemplateTables.h"
#include "common/plotter/PlotterLanguage.h"

namespace {

// A value outside minimum .. maximum becomes the minimum: a wrong speed or acceleration
// setting must not drive the table at its limit.
int32_t withinRangeOrMinimum(int32_t value, int32_t minimum, int32_t maximum) {
    // With limits 10 and 800 a value of 900 gives 10, not 800; the limits themselves pass.
    return (value < minimum || value > maximum) ? minimum : value;
}

}  // namespace

std::string PlotterLanguage::PenUpMove(int32_t x, int32_t y) const {
    std::string text;
    AppendPenUpMove(text, x, y);
    return text;
}

void PlotterLanguage::AppendPenUpMove(std::string& out, int32_t x, int32_t y) const {
    const PlotterLanguageRecord& language = *current_;
    double machineX = x / language.XYResolution;
    double machineY = y / language.XYResolution;
    if (language.GCode) {
        // The height goes ahead of x and y. Placeholders take their values in order, so a G-code
        // template has to name the height first.
        AppendCommand(out, PlotterCommand::PenUpMove, zUpHeight / language.ZResolution, machineX,
                      machineY);
        return;
    }
    AppendCommand(out, PlotterCommand::PenUpMove, machineX, machineY);
}

std::string PlotterLanguage::FeedLength(int32_t length, int32_t width, bool withFeed,
                                        bool twoValues) const {
    const double resolution = current_->XYResolution;
    // The width reaches the template only with twoValues; otherwise it is ignored.
    std::string text = twoValues ? FormatCommand(PlotterCommand::FeedLength2, length / resolution,
                                                 width / resolution)
                                 : FormatCommand(PlotterCommand::FeedLength1, length / resolution);
    if (withFeed) {
        text += FormatCommand(PlotterCommand::Feed);
    }
    return text;
}

std::string PlotterLanguage::Velocity(int32_t velocity1, int32_t velocity2) const {
    const PlotterLanguageRecord& language = *current_;
    // Limited before scaling: the limits are in the caller's units, not the machine's. With limits
    // 10 to 800 and a resolution of 10, a velocity of 900 becomes 10 and is sent as 1.
    velocity1 = withinRangeOrMinimum(velocity1, language.MinVS1, language.MaxVS1);
    velocity2 = withinRangeOrMinimum(velocity2, language.MinVS2, language.MaxVS2);
    return FormatCommand(PlotterCommand::Velocity, velocity1 / language.SpeedResolution,
                         velocity2 / language.SpeedResolution);
}

std::string PlotterLanguage::Acceleration(int32_t a) const {
    const PlotterLanguageRecord& language = *current_;
    // Router selects which pair of limits applies to the same command; the value itself is sent
    // unscaled.
    a = language.Router ? withinRangeOrMinimum(a, language.MinRPM, language.MaxRPM)
                        : withinRangeOrMinimum(a, language.MinAS1, language.MaxAS1);
    return FormatCommand(PlotterCommand::Acceleration1, a);
}

std::string PlotterLanguage::Acceleration2(int32_t a, int32_t b) const {
    const PlotterLanguageRecord& language = *current_;
    // Each value has limits of its own, and unlike in Acceleration the Router flag plays no part.
    a = withinRangeOrMinimum(a, language.MinAS1, language.MaxAS1);
    b = withinRangeOrMinimum(b, language.MinAS2, language.MaxAS2);
    return FormatCommand(PlotterCommand::Acceleration2, a, b);
}

std::string PlotterLanguage::ForceSelect(int32_t force) const {
    return FormatCommand(PlotterCommand::ForceSelect, force);
}

std::string PlotterLanguage::Wait(int32_t wait1, int32_t wait2, int32_t wait3,
                                  int32_t wait4) const {
    return FormatCommand(PlotterCommand::Wait, wait1, wait2, wait3, wait4);
}

std::string PlotterLanguage::LaserPower(double power) const {
    // No limits are applied here, so the caller's value reaches the template as it is: 12.5 prints
    // as 12.500000 with a plain %f and as 13 with %d.
    return FormatCommand(PlotterCommand::LaserPower, power);
}

std::string PlotterLanguage::MinimalLaser(double power) const {
    return FormatCommand(PlotterCommand::MinimalLaser, power);
}

std::string PlotterLanguage::LaserFrequency(int32_t frequency) const {
    return FormatCommand(PlotterCommand::LaserFrequency, frequency);
}

std::string PlotterLanguage::Dash(double dash, double gap) const {
    // The third value is the length of one whole repeat: a dash of 3 and a gap of 2 pass 3, 2 and
    // 5. A template reaches it only after placeholders for the first two.
    return FormatCommand(PlotterCommand::Dash, dash, gap, dash + gap);
}

std::string PlotterLanguage::SelectPen(int32_t pen) const {
    const PlotterLanguageRecord& language = *current_;
    // A pen outside the limits selects the lowest one: pen 9 with limits 1 to 4 gives 1.
    return FormatCommand(PlotterCommand::SelectPen,
                         withinRangeOrMinimum(pen, language.MinSP, language.MaxSP));
}

std::string PlotterLanguage::ZPosition(int32_t zUp, int32_t zDown) {
    // Kept unscaled, as each later pen command divides by the ZResolution of the language current
    // at that time. Call this before the G-code pen commands and arcs, which read these heights.
    zUpHeight = zUp;
    zDownHeight = zDown;
    const PlotterLanguageRecord& language = *current_;
    if (language.GCode) {
        // G-code gets no command of its own for the heights, so an empty text is the normal result
        // here; the heights travel with the pen commands instead.
        return {};
    }
    return FormatCommand(PlotterCommand::ZPosition, zUp / language.ZResolution,
                         zDown / language.ZResolution);
}

std::string PlotterLanguage::PenUp() const {
    const PlotterLanguageRecord& language = *current_;
    // Outside G-code the value is a plain 0.0, which shows only if the template has a placeholder
    // for it.
    return FormatCommand(PlotterCommand::PenUp,
                         language.GCode ? zUpHeight / language.ZResolution : 0.0);
}

std::string PlotterLanguage::PenDown() const {
    const PlotterLanguageRecord& language = *current_;
    return FormatCommand(PlotterCommand::PenDown,
                         language.GCode ? zDownHeight / language.ZResolution : 0.0);
}

std::string PlotterLanguage::PenDownMove(int32_t x, int32_t y) const {
    std::string text;
    AppendPenDownMove(text, x, y);
    return text;
}

void PlotterLanguage::AppendPenDownMove(std::string& out, int32_t x, int32_t y) const {
    const PlotterLanguageRecord& language = *current_;
    double machineX = x / language.XYResolution;
    double machineY = y / language.XYResolution;
    if (language.GCode) {
        // Same value order as in AppendPenUpMove, but with the lowered height.
        AppendCommand(out, PlotterCommand::PenDownMove, zDownHeight / language.ZResolution,
                      machineX, machineY);
        return;
    }
    AppendCommand(out, PlotterCommand::PenDownMove, machineX, machineY);
}

std::string PlotterLanguage::ArcAbsolute(int32_t centreX, int32_t centreY, int32_t endX,
                                         int32_t endY, double degrees) const {
    std::string text;
    AppendArcAbsolute(text, centreX, centreY, endX, endY, degrees);
    return text;
}

void PlotterLanguage::AppendArcAbsolute(std::string& out, int32_t centreX, int32_t centreY,
                                        int32_t endX, int32_t endY, double degrees) const {
    const PlotterLanguageRecord& language = *current_;
    const double resolution = language.XYResolution;
    if (language.GCode) {
        // The sign of the angle picks the direction, and 0 counts as counterclockwise. The G-code
        // arc does not carry the angle itself: the end point takes its place.
        int32_t command =
            degrees < 0.0 ? PlotterCommand::ArcAbsoluteCW : PlotterCommand::ArcAbsoluteCCW;
        // The arc command has no height among its values, so the pen is lowered by a command of
        // its own first.
        AppendCommand(out, PlotterCommand::PenDown, zDownHeight / language.ZResolution);
        AppendCommand(out, command, endX / resolution, endY / resolution, centreX / resolution,
                      centreY / resolution);
        return;
    }
    // Here the centre and the scaled angle describe the arc and the end point is not used. An
    // angle of 90 with an ArcResolution of 0.5 is sent as 180.
    AppendCommand(out, PlotterCommand::ArcAbsolute, centreX / resolution, centreY / resolution,
                  degrees / language.ArcResolution);
}

std::string PlotterLanguage::HardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    const double resolution = current_->XYResolution;
    return FormatCommand(PlotterCommand::HardClip, x1 / resolution, y1 / resolution,
                         x2 / resolution, y2 / resolution);
}

std::string PlotterLanguage::EdgeSensor(int32_t n) const {
    return FormatCommand(PlotterCommand::EdgeSensor, n);
}

bool PlotterLanguage::IsLastHardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    // Until a rectangle has been remembered nothing matches, whatever hardClip_ holds. The corners
    // are compared unscaled and in order, so the same rectangle with its corners swapped counts as
    // a new one.
    return hardClipSent_ && hardClip_[0] == x1 && hardClip_[1] == y1 && hardClip_[2] == x2 &&
           hardClip_[3] == y2;
}

void PlotterLanguage::RememberHardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // HardClip only builds the text and records nothing, so the caller has to call this with the
    // same unscaled corners for IsLastHardClip to recognise them.
    hardClipSent_ = true;
    hardClip_[0] = x1;
    hardClip_[1] = y1;
    hardClip_[2] = x2;
    hardClip_[3] = y2;
}
