#pragma once

// The version values of one of the programs: file and product version, special-build
// text, company and product names and the like, as built into the program.
#include <string>

class FileVersionInfo {
public:
    // moduleName null means the running program itself; any other name must be the running
    // program's file name (or its path), else a CUserException* is thrown.
    explicit FileVersionInfo(const char* moduleName = nullptr);

    // The value named valueName ("FileVersion", "SpecialBuild", ...), empty when absent.
    std::string GetValue(const std::string& valueName) const;
};
