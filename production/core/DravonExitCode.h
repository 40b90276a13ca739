#pragma once

// The production program's exit status, one per class of cause, for the scripts that start
// it (the job editor does not look at it).
#include <cstdint>

enum class DravonExitCode : int32_t {
    Success = 0,         // the job was played, or the mode ended as it should
    Cancelled = 1,       // the operator cancelled the run
    JobRefused = 2,      // the job file is missing, unreadable, damaged or asks too much
    NoConnection = 3,    // the table's port cannot be opened, or the table is not reached
    OutputFailed = 4,    // the HPGL output file cannot be created or written
    SettingsFailed = 5,  // the settings store cannot be opened or read
    NoWindow = 6,        // the progress window cannot be created
    FeederNoAnswer = 7,  // a wait for the sheet feeder ran out with the feeder silent
    FeederFault = 8,     // a wait for the sheet feeder ran out after the feeder's alarm
    Usage = 64,          // no job file given where nobody can choose one, or an unknown switch
    SignalBase = 128,    // plus the number of the signal that ended the run
};
