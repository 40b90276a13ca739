#pragma once

// Runs a command line through the shell and collects what it writes to its standard output
// (a command that wants its standard error too ends with "2>&1").
#include <string>

namespace test {

// The command's exit status, or -1 when it could not be started or did not exit by itself.
int RunShellCommand(const std::string& command, std::string& output);

}  // namespace test
