#pragma once

// The one way the editor starts another program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Starts the program of a Windows-style command line (its first token names the program;
// callers quote it when needed). Only one tracked child runs at a time: while a child
// started with keepHandle still runs, every call shows "Production is busy" and returns
// false. With wait the call returns once the child has ended; where a person sees the windows
// they go on painting meanwhile, the main window taking no input.
// showCommand is how the program's window should appear (1 normal, 5 shown, 6 minimised).
// True when the program was started (and, with wait, has ended); false when refused or
// when it could not be started, the latter without a message. The exit code is not used.
bool RunProgram(const std::string& commandLine, bool wait, int32_t showCommand, bool keepHandle);

// The same with the program and its arguments given one by one (arguments[0] is the program),
// never joined into one line or handed to a shell, so blanks and quotes in a path or an
// argument reach the program as they are.
// With wait and exitCode given, exitCode receives the ended child's exit code (128 + the
// signal for a child ended by a signal); otherwise it is -1.
bool RunProgram(const std::vector<std::string>& arguments, bool wait, int32_t showCommand,
                bool keepHandle, int32_t* exitCode = nullptr);

// Why a program was or was not started.
enum class RunProgramResult : int32_t {
    started = 0,     // started (and, with wait, ended)
    busy = 1,        // refused: "Production is busy" has been shown
    notStarted = 2,  // it could not be started; nothing has been shown
};

// The argument-list form, telling a refusal from a failed start, for a caller that must say
// which of the two happened.
RunProgramResult RunProgramWithResult(const std::vector<std::string>& arguments, bool wait,
                                      int32_t showCommand, bool keepHandle,
                                      int32_t* exitCode = nullptr);

// The argument-list form started with that folder as the child's current folder; the caller's
// own current folder stays as it is. A folder that cannot be entered is a failed start.
RunProgramResult RunProgramInFolder(const std::vector<std::string>& arguments,
                                    const std::filesystem::path& workingFolder, bool wait,
                                    int32_t showCommand, bool keepHandle,
                                    int32_t* exitCode = nullptr);
