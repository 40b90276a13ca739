#pragma once

// One command language: how numbers become commands for one kind of table (its resolutions,
// its value ranges and its 34 command templates).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/plotter/CommandTemplateTables.h"

class PlotterLanguageRecord {
public:
    // Empty name and templates, then SetDefaults(true): Id 0, "Torlek", HPGL.
    PlotterLanguageRecord();

    // With reset: Id 0, name "Torlek", neither G-code nor router. Then the resolutions, the
    // ranges and the templates of the HPGL or the G-code set, by the GCode flag.
    void SetDefaults(bool reset);

    // A copy of the template of command 0 .. 33; empty for any other number.
    std::string GetCommand(int32_t command) const;
    // The same without a copy; valid while the record lives and its commands stay.
    std::string_view CommandTemplate(int32_t command) const;

    // Applies one attribute of a "Language" element of "PlotterMenu.xml" (name without regard
    // to letter case): a field or a command template. Unknown names do nothing. Setting GCode
    // does not load the G-code set: only SetDefaults does.
    void SetAttribute(const std::string& name, const std::string& value);

    int32_t Id = 0;  // matched against the low 8 bits of a requested language
    std::string Name;
    uint8_t GCode = 0;               // 1: G-code, whose commands get no ";" appended
    uint8_t Router = 0;              // 1: a router; acceleration 1 takes the spindle RPM range
    double XYResolution = 0.0;       // micrometres per machine unit in x and y
    double ZResolution = 0.0;        // micrometres per machine unit of Z heights
    double ArcResolution = 0.0;      // arc angle resolution
    double SpeedResolution = 0.0;    // divisor of velocities
    int32_t MinSP = 0, MaxSP = 0;    // pen numbers
    int32_t MinVS1 = 0, MaxVS1 = 0;  // velocity 1
    int32_t MinVS2 = 0, MaxVS2 = 0;  // velocity 2
    int32_t MinAS1 = 0, MaxAS1 = 0;  // acceleration 1
    int32_t MinAS2 = 0, MaxAS2 = 0;  // acceleration 2
    int32_t MinRPM = 0, MaxRPM = 0;  // spindle speed (routers)

private:
    std::array<std::string, kPlotterCommandCount> commands_;
};
