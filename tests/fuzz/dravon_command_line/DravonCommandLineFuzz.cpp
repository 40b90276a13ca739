// The production program's command line: any arguments are classified without harm, and the
// class agrees with the rules: no argument the main window; "-h" or "--help" that names no file
// the usage; a first argument without a leading "/" the job as it stands; a mode only for one of
// the six switch words (any case, after the
// "/" and its blanks, or as the next argument after a lone "/"); a job beginning with "/" only
// with a further "/" or a file of that name; nothing otherwise, carrying the switch as given.
//
// Input: one byte telling whether paths name existing files, then the arguments, each ended by
// a NUL byte (at most four count).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "production/core/DravonCommandLine.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The word a leading "/" introduces, as the rules take it.
std::string SwitchWord(const std::vector<std::string>& arguments) {
    std::string word = arguments[0].substr(1);
    word.erase(0, word.find_first_not_of(' ') == std::string::npos ? word.size()
                                                                   : word.find_first_not_of(' '));
    if (word.empty() && arguments.size() > 1) {
        word = arguments[1];
    }
    return word;
}

bool IsMode(const std::string& text) {
    for (const char* mode :
         {"/SETUP", "/CALIBRATE", "/CHECKCALIBRATION", "/TEST", "/BARCODE", "/BARCODESEARCH"}) {
        if (text == mode) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool exists = (data[0] & 1) != 0;
    std::vector<std::string> arguments;
    std::string current;
    for (size_t i = 1; i < size && arguments.size() < 4; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    int32_t asked = 0;
    DravonCommand command = ClassifyCommandLine(arguments, [&](const std::string& path) {
        ++asked;
        fuzz::Require(path == arguments.at(0), "only the first argument is looked up");
        return exists;
    });
    fuzz::Require(asked <= 1, "the file system is asked at most once");

    if (arguments.empty()) {
        fuzz::Require(command.kind == DravonCommand::Kind::MainDialog && command.text.empty(),
                      "no argument: the main window");
        return 0;
    }
    const std::string& first = arguments[0];
    if ((first == "-h" || first == "--help") && !exists) {
        fuzz::Require(command.kind == DravonCommand::Kind::Help && command.text.empty(),
                      "-h or --help that names no file: the usage");
        return 0;
    }
    if (first.empty() || first[0] != '/') {
        fuzz::Require(command.kind == DravonCommand::Kind::Job && command.text == first,
                      "no leading slash: the job as it stands");
        return 0;
    }
    const std::string mode = "/" + Upper(SwitchWord(arguments));
    if (IsMode(mode)) {
        fuzz::Require(command.kind == DravonCommand::Kind::Mode && command.text == mode,
                      "a switch word selects its mode");
        return 0;
    }
    const bool job = first.find('/', 1) != std::string::npos || exists;
    fuzz::Require(command.kind == (job ? DravonCommand::Kind::Job : DravonCommand::Kind::Nothing),
                  "a path with a further slash or of a file is the job, else nothing");
    // An unknown switch is carried as it was given (with the word after a lone "/"), so the
    // program can say which switch it did not know.
    const std::string given =
        first.find_first_not_of(' ', 1) == std::string::npos && arguments.size() > 1
            ? first + " " + arguments[1]
            : first;
    fuzz::Require(command.text == (job ? first : given),
                  "the job is the argument, an unknown switch as given");
    return 0;
}
