/*
 * Keeps one language's settings and templates, first loaded as a complete built-in set and then
 * overridden attribute by attribute. SetDefaults chooses the set by the GCode flag, and
 * SetAttribute finds its target through tables of member pointers before it tries the remaining
 * names. The order of calls matters, because SetDefaults overwrites every resolution, range and
 * template set before it.
 */
#include "common/plotter/PlotterLanguageRecord.h"

#include <utility>

#include "common/plotter/CommandTemplateNumbers.h"
#include "common/plotter/PlotterMenuReaderValues.h"

namespace {

// Pairs an attribute name with the member it sets, so a new plain integer attribute needs just a
// row in the table below.
struct IntegerField {
    const char* name;
    int32_t PlotterLanguageRecord::*field;
};

struct DoubleField {
    const char* name;
    double PlotterLanguageRecord::*field;
};

constexpr IntegerField kIntegerFields[] = {
    {"Id", &PlotterLanguageRecord::Id},         {"MinSP", &PlotterLanguageRecord::MinSP},
    {"MaxSP", &PlotterLanguageRecord::MaxSP},   {"MinVS1", &PlotterLanguageRecord::MinVS1},
    {"MaxVS1", &PlotterLanguageRecord::MaxVS1}, {"MinVS2", &PlotterLanguageRecord::MinVS2},
    {"MaxVS2", &PlotterLanguageRecord::MaxVS2}, {"MinAS1", &PlotterLanguageRecord::MinAS1},
    {"MaxAS1", &PlotterLanguageRecord::MaxAS1}, {"MinAS2", &PlotterLanguageRecord::MinAS2},
    {"MaxAS2", &PlotterLanguageRecord::MaxAS2}, {"MinRPM", &PlotterLanguageRecord::MinRPM},
    {"MaxRPM", &PlotterLanguageRecord::MaxRPM},
};

constexpr DoubleField kDoubleFields[] = {
    {"XYResolution", &PlotterLanguageRecord::XYResolution},
    {"ZResolution", &PlotterLanguageRecord::ZResolution},
    {"ArcResolution", &PlotterLanguageRecord::ArcResolution},
    {"SpeedResolution", &PlotterLanguageRecord::SpeedResolution},
};

// The resolutions and ranges of one built-in set.
struct LanguageDefaults {
    // The two constants below are initialised by position, so reordering these members would
    // silently move values to other fields.
    double xyResolution, zResolution, arcResolution, speedResolution;
    int32_t minSP, maxSP, minVS1, maxVS1, minVS2, maxVS2;
    int32_t minAS1, maxAS1, minAS2, maxAS2, minRPM, maxRPM;
};

constexpr LanguageDefaults kHpglDefaults = {10.0, 10.0, 1.0, 10.0, 1, 4, 1, 1000,
                                            1,    1000, 1,   4,    1, 4, 1, 100};
// By the field's unit of micrometres per machine unit, 12500 micrometres are 12.5 units here and
// 1250 units in the HPGL set.
constexpr LanguageDefaults kGCodeDefaults = {1000.0, 1000.0, 1.0, 0.03937, 1, 4, 1, 1000,
                                             1,      1000,   1,   4,       1, 4, 1, 100};

}  // namespace

PlotterLanguageRecord::PlotterLanguageRecord() {
    SetDefaults(true);
}

// Without reset, Id, Name, GCode and Router stay and everything else is reloaded. To get the
// G-code set, set GCode to 1 and then call this with false; with true the flag is cleared first,
// so the HPGL set is always loaded.
void PlotterLanguageRecord::SetDefaults(bool reset) {
    if (reset) {
        Id = 0;
        Name = "Torlek";
        GCode = 0;
        Router = 0;
    }
    const LanguageDefaults& d = GCode ? kGCodeDefaults : kHpglDefaults;
    XYResolution = d.xyResolution;
    ZResolution = d.zResolution;
    ArcResolution = d.arcResolution;
    SpeedResolution = d.speedResolution;
    MinSP = d.minSP;
    MaxSP = d.maxSP;
    MinVS1 = d.minVS1;
    MaxVS1 = d.maxVS1;
    MinVS2 = d.minVS2;
    MaxVS2 = d.maxVS2;
    MinAS1 = d.minAS1;
    MaxAS1 = d.maxAS1;
    MinAS2 = d.minAS2;
    MaxAS2 = d.maxAS2;
    MinRPM = d.minRPM;
    MaxRPM = d.maxRPM;
    for (int32_t command = 0; command < kPlotterCommandCount; ++command) {
        // The record owns a copy of each template, so a later attribute can replace one without
        // touching the built-in table.
        commands_[command] = std::string(DefaultCommandTemplate(GCode != 0, command));
    }
}

std::string PlotterLanguageRecord::GetCommand(int32_t command) const {
    if (command < 0 || command >= kPlotterCommandCount) {
        return {};
    }
    return commands_[command];
}

std::string_view PlotterLanguageRecord::CommandTemplate(int32_t command) const {
    // Guards the array index; the empty view makes an unknown command format to nothing.
    if (command < 0 || command >= kPlotterCommandCount) {
        return {};
    }
    return commands_[command];
}

// The first matching name ends the search: integers, then doubles, then the names handled singly,
// and command names last. A command that shared a field's name could therefore not be set from
// here.
void PlotterLanguageRecord::SetAttribute(const std::string& name, const std::string& value) {
    for (const IntegerField& field : kIntegerFields) {
        if (NamesMatch(name, field.name)) {
            this->*field.field = ParseLeadingInt(value);
            return;
        }
    }
    for (const DoubleField& field : kDoubleFields) {
        if (NamesMatch(name, field.name)) {
            this->*field.field = ParseLeadingDouble(value);
            return;
        }
    }
    if (NamesMatch(name, "Name")) {
        Name = UnquoteLanguageText(value);
    } else if (NamesMatch(name, "GCode")) {
        GCode = AttributeToBool(value) ? 1 : 0;
    } else if (NamesMatch(name, "Router")) {
        Router = AttributeToBool(value) ? 1 : 0;
    } else if (int32_t command = FindPlotterCommand(name); command >= 0) {
        // Replaces this one template and leaves the others as SetDefaults loaded them; an empty
        // text makes the command produce nothing.
        commands_[command] = UnquoteLanguageText(value);
    }
}
