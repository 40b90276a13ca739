/*
 * Looks up version values by name in one of two built-in tables, chosen by a process-wide setting.
 * An object holds no values of its own: its constructor only checks the module name, and GetValue
 * consults the setting at each call. SetRunningProgram therefore has to come before the first
 * lookup that should see the other table.
 */
#include "common/core/FileVersionInfo.h"

#include <filesystem>
#include <system_error>

#include "common/core/FileVersionValues.h"
#include "platform/ui/Exceptions.h"

namespace {

FileVersionInfo::Program runningProgram = FileVersionInfo::Program::Editor;

bool isRunningProgram(const std::string& moduleName) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return false;
    }
    // The comparison is exact, letter case included.
    return moduleName == program.filename().string() || moduleName == program.string();
}

}  // namespace

FileVersionInfo::FileVersionInfo(const char* moduleName) {
    if (moduleName != nullptr && !isRunningProgram(moduleName)) {
        throw new CUserException;
    }
}

void FileVersionInfo::SetRunningProgram(Program program) {
    runningProgram = program;
}

std::string FileVersionInfo::GetValue(const std::string& valueName) const {
    // Generic over the table, so both can be searched by the same code; the first entry with the
    // name wins.
    auto find = [&valueName](const auto& values) -> std::string {
        for (const BuiltVersionValue& entry : values) {
            if (valueName == entry.name) {
                return entry.value;
            }
        }
        return {};
    };
    return runningProgram == Program::Production ? find(productionVersionValues)
                                                 : find(builtVersionValues);
}
