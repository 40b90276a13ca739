#pragma once

// The version values of one of the programs: file and product version, special-build
// text, company and product names and the like, as built into the program.
#include <string>

class FileVersionInfo {
public:
    // Whose values the running program has: the job editor's unless the program says at
    // start-up that it is another.
    enum class Program { Editor, Production };
    static void SetRunningProgram(Program program);

    // moduleName null means the running program itself; any other name must be the running
    // program's file name (or its path), else a CUserException* is thrown.
    explicit FileVersionInfo(const char* moduleName = nullptr);

    // The value named valueName ("FileVersion", "SpecialBuild", ...), empty when absent.
    std::string GetValue(const std::string& valueName) const;
};
