/*
 * Sorts the arguments by a fixed series of tests in which the first that fits decides. Switch
 * words are tried before the path tests for a leading slash, so "/test" selects the mode even
 * where a file of that name exists. The second argument counts only when the first is a slash with
 * nothing but blanks behind it.
 */
#include "production/core/DravonCommandLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/text/Latin1Case.h"

namespace {

struct Switch {
    std::string_view word;
    std::string_view mode;
};

constexpr std::array<Switch, 6> kSwitches = {{
    {"Setup", kModeSetup},
    {"Calibrate", kModeCalibrate},
    {"CheckCalibration", kModeCheckCalibration},
    {"Test", kModeTest},
    {"Barcode", kModeBarcode},
    {"BarcodeSearch", kModeBarcodeSearch},
}};

// A directory does not count, so a bare "/" does not pass for a job file here.
bool IsExistingFile(const std::string& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

DravonCommand ClassifyCommandLine(const std::vector<std::string>& arguments,
                                  const std::function<bool(const std::string&)>& fileExists) {
    if (arguments.empty()) {
        return {DravonCommand::Kind::MainDialog, {}};
    }
    const std::string& first = arguments[0];
    if ((first == "-h" || first == "--help") &&
        !(fileExists ? fileExists(first) : IsExistingFile(first))) {
        return {DravonCommand::Kind::Help, {}};
    }
    if (first.empty() || first[0] != '/') {
        return {DravonCommand::Kind::Job, first};
    }
    std::string_view word = std::string_view(first).substr(1);
    // With nothing but blanks the search gives npos; the cap at the word's size then leaves an
    // empty word.
    word.remove_prefix(std::min(word.find_first_not_of(' '), word.size()));
    std::string given = first;
    if (word.empty() && arguments.size() > 1) {
        word = arguments[1];
        // Only the Nothing result uses this text: "/" and "foo" come back as "/ foo".
        given += " " + arguments[1];
    }
    for (const Switch& candidate : kSwitches) {
        if (EqualIgnoringLatin1Case(word, candidate.word)) {
            return {DravonCommand::Kind::Mode, std::string(candidate.mode)};
        }
    }
    const bool exists = fileExists ? fileExists(first) : IsExistingFile(first);
    if (first.find('/', 1) != std::string::npos || exists) {
        return {DravonCommand::Kind::Job, first};
    }
    return {DravonCommand::Kind::Nothing, given};
}
