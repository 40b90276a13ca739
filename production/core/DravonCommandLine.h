#pragma once

// What the production program's command line asks for: the main window, one mode, one job, or
// nothing at all. The job editor starts it with "/Setup" and the other switches, or with the
// path of a job file.
//
// A job path on Linux begins with "/" as a switch does. An argument "/word" (or "/" with the
// word as the next argument; blanks after the "/" are skipped) whose word is one of the
// switches, in any letter case, selects that mode. Otherwise an argument that begins with "/"
// is the job path when it holds a further "/" or names an existing file; any other "/word"
// runs nothing. An argument that does not begin with "/" is the job path as it stands.
// Arguments after the first switch or job path do not count.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct DravonCommand {
    enum class Kind {
        MainDialog,  // no argument
        Mode,        // text is the mode string, e.g. "/SETUP"
        Job,         // text is the job file path
        Nothing,     // a switch that is not one; text is the argument as given
        Help,        // "-h" or "--help" (when no file has that name): the usage
    };
    Kind kind = Kind::MainDialog;
    std::string text;
};

// The mode strings the engine runs.
inline constexpr std::string_view kModeSetup = "/SETUP";
inline constexpr std::string_view kModeCalibrate = "/CALIBRATE";
inline constexpr std::string_view kModeCheckCalibration = "/CHECKCALIBRATION";
inline constexpr std::string_view kModeTest = "/TEST";
inline constexpr std::string_view kModeBarcode = "/BARCODE";
inline constexpr std::string_view kModeBarcodeSearch = "/BARCODESEARCH";

// arguments leaves out the program itself. fileExists tells whether a path names an existing
// file (the file system by default).
DravonCommand ClassifyCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<bool(const std::string&)>& fileExists = nullptr);
