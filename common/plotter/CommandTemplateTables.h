#pragma once

// The 34 plotter commands: their numbers, their names (by which "PlotterMenu.xml" replaces a
// template) and the built-in HPGL and G-code templates a new command language starts with.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int32_t kPlotterCommandCount = 34;

// Command numbers, the index into a language's templates.
namespace PlotterCommand {
inline constexpr int32_t SelectPen = 0;
inline constexpr int32_t PenUp = 1;
inline constexpr int32_t PenDown = 2;
inline constexpr int32_t PenUpMove = 3;
inline constexpr int32_t PenDownMove = 4;
inline constexpr int32_t ArcAbsolute = 5;
inline constexpr int32_t ArcAbsoluteCW = 6;
inline constexpr int32_t ArcAbsoluteCCW = 7;
inline constexpr int32_t VacumOn = 8;
inline constexpr int32_t VacumOff = 9;
inline constexpr int32_t AntiRampingOn = 10;
inline constexpr int32_t AntiRampingOff = 11;
inline constexpr int32_t HardClip = 12;
inline constexpr int32_t FeedLength1 = 13;
inline constexpr int32_t FeedLength2 = 14;
inline constexpr int32_t Feed = 15;
inline constexpr int32_t Flush = 16;
inline constexpr int32_t Init = 17;
inline constexpr int32_t DoMove = 18;
inline constexpr int32_t OutputActualPosition = 19;
inline constexpr int32_t BeforeCameraLayer = 20;
inline constexpr int32_t Velocity = 21;
inline constexpr int32_t Acceleration1 = 22;
inline constexpr int32_t Acceleration2 = 23;
inline constexpr int32_t ForceSelect = 24;
inline constexpr int32_t ZPosition = 25;
inline constexpr int32_t Wait = 26;
inline constexpr int32_t LaserPower = 27;
inline constexpr int32_t MinimalLaser = 28;
inline constexpr int32_t LaserFrequency = 29;
inline constexpr int32_t Dash = 30;
inline constexpr int32_t Solid = 31;
inline constexpr int32_t EdgeSensor = 32;
inline constexpr int32_t Comment = 33;
}  // namespace PlotterCommand

// The command names by number.
inline constexpr std::array<std::string_view, kPlotterCommandCount> PlotterCommandNames = {
    "SelectPen",
    "PenUp",
    "PenDown",
    "PenUpMove",
    "PenDownMove",
    "ArcAbsolute",
    "ArcAbsoluteCW",
    "ArcAbsoluteCCW",
    "VacumOn",
    "VacumOff",
    "AntiRampingOn",
    "AntiRampingOff",
    "HardClip",
    "FeedLength1",
    "FeedLength2",
    "Feed",
    "Flush",
    "Init",
    "DoMove",
    "OutputActualPosition",
    "BeforeCameraLayer",
    "Velocity",
    "Acceleration1",
    "Acceleration2",
    "ForceSelect",
    "ZPosition",
    "Wait",
    "LaserPower",
    "MinimalLaser",
    "LaserFrequency",
    "Dash",
    "Solid",
    "EdgeSensor",
    "Comment",
};

// The built-in templates: entries 0 .. 33 are HPGL, 34 .. 67 G-code, each in command order.
// An empty template means the language sends nothing for that command.
inline constexpr std::array<std::string_view, 2 * kPlotterCommandCount> PlotterCommandDefaults = {
    // HPGL
    "SP %d;",                       // SelectPen
    "PU;",                          // PenUp
    "PD;",                          // PenDown
    "PU %d,%d;",                    // PenUpMove
    "PD %d,%d;",                    // PenDownMove
    "AA %d,%d,%.4f;",               // ArcAbsolute
    "",                             // ArcAbsoluteCW
    "",                             // ArcAbsoluteCCW
    "PS 1,1;",                      // VacumOn
    "PB 2,0;",                      // VacumOff
    "XX 1001,1;",                   // AntiRampingOn
    "XX 1001,0;",                   // AntiRampingOff
    "HC %d,%d,%d,%d;",              // HardClip
    "FL %d;",                       // FeedLength1
    "FL %d,%d;",                    // FeedLength2
    "FF;",                          // Feed
    "",                             // Flush
    "",                             // Init
    "",                             // DoMove
    "OA;",                          // OutputActualPosition
    "VS 100,100; AS 4,4;",          // BeforeCameraLayer
    "VS %.1f, %.1f;",               // Velocity
    "AS %d;",                       // Acceleration1
    "AS %d,%d;",                    // Acceleration2
    "FS %d;",                       // ForceSelect
    "ZP %d, %d;",                   // ZPosition
    "PW %d, %d, %d, %d;",           // Wait
    "LL %.3f;",                     // LaserPower
    "ML %.3f;",                     // MinimalLaser
    "LF %d;",                       // LaserFrequency
    "UL 3,%.2f,%.2f;LT 3,%.2f,1;",  // Dash
    "UL;LT;",                       // Solid
    "XX 200,%d;",                   // EdgeSensor
    "",                             // Comment
    // G-code
    "G00 T%d%n",                      // SelectPen
    "G01 Z%.3f%n",                    // PenUp
    "G01 Z%.3f%n",                    // PenDown
    "G01 Z%.3f%nG01 X%.3fY%.3f%n",    // PenUpMove
    "G01 Z%.3f%nG01 X%.3fY%.3f%n",    // PenDownMove
    "",                               // ArcAbsolute
    "G02 X%.4f Y%.4f I%.4f J%.4f%n",  // ArcAbsoluteCW
    "G03 X%.4f Y%.4f I%.4f J%.4f%n",  // ArcAbsoluteCCW
    "M200%n",                         // VacumOn
    "M201%n",                         // VacumOff
    "",                               // AntiRampingOn
    "",                               // AntiRampingOff
    "",                               // HardClip
    "",                               // FeedLength1
    "",                               // FeedLength2
    "",                               // Feed
    "M02%n",                          // Flush
    "%%1%nM90%nG90%nG75%n",           // Init
    "",                               // DoMove
    "M250%n",                         // OutputActualPosition
    "",                               // BeforeCameraLayer
    "G01 F%.1f%n",                    // Velocity
    "G97 S%d M3%n",                   // Acceleration1
    "G97 S%d M3%n",                   // Acceleration2
    "",                               // ForceSelect
    "G01 Z%.3f%n",                    // ZPosition
    "",                               // Wait
    "G97 S%.3f%n",                    // LaserPower
    "",                               // MinimalLaser
    "",                               // LaserFrequency
    "",                               // Dash
    "",                               // Solid
    "",                               // EdgeSensor
    "",                               // Comment
};

// The built-in template of a command in the HPGL or the G-code set.
inline std::string_view DefaultCommandTemplate(bool gcode, int32_t command) {
    return PlotterCommandDefaults[(gcode ? kPlotterCommandCount : 0) + command];
}

// The number of the command with that name (letter case ignored), -1 when there is none.
int32_t FindPlotterCommand(std::string_view name);
