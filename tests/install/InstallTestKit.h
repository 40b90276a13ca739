#pragma once

// What the installer's tests share: a medium of the test's own in a temporary folder, with a
// setup program of the test's choosing, and running a program without a display.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace test {

// The medium the build assembled.
inline std::filesystem::path BuiltMedium() {
    return VELTO_TEST_MEDIUM;
}

// A setup program that records the given text as the installation folder (with the store
// function the medium ships) and its current folder in the file "started-in" beside it.
inline std::string RecordingSetup(const std::string& recorded) {
    return "#!/bin/sh\n"
           "pwd > \"$(dirname \"$0\")/started-in\"\n"
           ". '" +
           (BuiltMedium() / "Velto/bin/settings-store.sh").string() +
           "'\n"
           "write_setting \"\" ProgramPath 1 \"$(text_hex '" +
           recorded + "')\"\n";
}

struct ProgramRun {
    int32_t exitCode = -1;
    std::string output;  // standard output and error
};

// Runs the program without a display, its standard output and error into one file of the
// folder; a run that does not end within the limit fails the test and is killed.
inline ProgramRun RunWithoutDisplay(const std::vector<std::string>& arguments,
                                    const TempFolder& folder,
                                    std::chrono::seconds limit = std::chrono::seconds(120)) {
    const std::filesystem::path output = folder.path() / "program-output.txt";
    const std::string script =
        "unset DISPLAY WAYLAND_DISPLAY; out=$1; shift; exec \"$@\" >\"$out\" 2>&1";
    std::vector<std::string> line{"/bin/sh", "-c", script, "sh", output.string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    ChildProcess child;
    std::error_code error;
    ProgramRun run;
    if (!child.start(line, error)) {
        ADD_FAILURE() << arguments.front() << ": " << error.message();
        return run;
    }
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (child.isRunning() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (child.isRunning()) {
        ADD_FAILURE() << arguments.front() << " did not end";
        ::kill(child.pid(), SIGKILL);
    }
    run.exitCode = child.wait();
    run.output = readFile(output);
    return run;
}

}  // namespace test
