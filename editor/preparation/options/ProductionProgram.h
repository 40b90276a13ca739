#pragma once

// Starting the production program: it lies in the editor's program folder, and is always
// started with its arguments one by one, never through a shell or a joined command line, so
// blanks and quotes in a path reach it unchanged.
#include <string>
#include <vector>

// The production program in that folder (which ends with "/").
std::string ProductionProgramPath(const std::string& programFolder);

// Starts the production program with the arguments, waiting for it with wait; only one tracked
// child runs at a time. False when it was not started; the operator has then been told once:
// "Production is busy" while an earlier run goes on, else that the program could not be
// started.
bool StartProductionProgram(const std::string& programFolder,
                            const std::vector<std::string>& arguments, bool wait);
