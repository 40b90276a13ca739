// The V- pseudo-commands of the texts sent to the table: commands for the job editor (PK, FF,
// DS, MP, FM) and for the production program (LS, ZP) written into the table's own command
// texts, "V-" (either case), two letters, arguments and ';'.
#include <errno.h>
#include <stdlib.h>

#include <cctype>
#include <climits>
#include <string_view>

#include "common/geometry/Rounding.h"
#include "common/plotter/CommandTemplateFormatter.h"
#include "common/plotter/CommandTemplateTables.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "platform/text/ScopedCLocale.h"

namespace {

// Without a command language the HPGL forms are written, in HPGL's unit of 10 micrometres.
constexpr double kHpglResolution = 10.0;
constexpr const char* kHpglPark = "PU %d,%d;";
constexpr const char* kHpglFeed = "FL %d,%d;FF;";
constexpr const char* kHpglDash = "UL 3,%.2f,%.2f;LT 3,%.2f,1;";
constexpr const char* kHpglSolid = "UL;LT;";

// A pseudo-command needs its prefix, two letters and ';' at least.
constexpr size_t kShortestPseudoCommand = 5;
// The rest behind a pseudo-command's ';' is kept only when it is at least this long.
constexpr size_t kShortestKeptRest = 2;

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void TrimRight(std::string& text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.pop_back();
    }
}

void ToUpperAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

// The earlier of "V-" and "v-" at or after from.
size_t FindPrefix(const std::string& text, size_t from) {
    return std::min(text.find("V-", from), text.find("v-", from));
}

// Reads the arguments of a pseudo-command the way the C library's scanf reads "%d", "%f" and
// a literal character, so the same texts are accepted.
class ArgumentScanner {
public:
    explicit ArgumentScanner(std::string_view text) : text_(text) {}

    bool Int(int32_t& out) {
        std::string rest(text_.substr(position_));
        char* end = nullptr;
        errno = 0;
        long value = strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str()) {
            return false;
        }
        if (value > INT32_MAX) {
            value = INT32_MAX;
        } else if (value < INT32_MIN) {
            value = INT32_MIN;
        }
        out = static_cast<int32_t>(value);
        position_ += static_cast<size_t>(end - rest.c_str());
        return true;
    }

    bool Float(float& out) {
        std::string rest(text_.substr(position_));
        ScopedCLocale cLocale;
        char* end = nullptr;
        float value = strtof(rest.c_str(), &end);
        if (end == rest.c_str()) {
            return false;
        }
        out = value;
        position_ += static_cast<size_t>(end - rest.c_str());
        return true;
    }

    bool Literal(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace

std::string ProduceHPGLCallback::ExpandPseudoCommands(std::string text) {
    size_t search = 0;
    while (true) {
        size_t prefix = FindPrefix(text, search);
        if (prefix == std::string::npos || text.size() - prefix < kShortestPseudoCommand) {
            break;
        }
        std::string before = text.substr(0, prefix);
        TrimRight(before);
        if (!before.empty() && before.back() != ';') {
            // The prefix stands inside a command: not a pseudo-command.
            break;
        }
        std::string behind = text.substr(prefix + 2);
        size_t semicolon = behind.find(';');
        if (semicolon == std::string::npos) {
            break;
        }
        std::string rest;
        if (behind.size() - semicolon - 1 >= kShortestKeptRest) {
            rest = behind.substr(semicolon + 1);
        }
        std::string command = behind.substr(0, semicolon);
        TrimRight(command);
        ToUpperAscii(command);
        std::string replacement = Replacement(text.substr(prefix, 2), command);
        search = before.size() + replacement.size();
        text = before + replacement + rest;
    }
    return text;
}

std::string ProduceHPGLCallback::Replacement(const std::string& prefix,
                                             const std::string& command) {
    std::string code = command.substr(0, 2);
    size_t argumentStart = std::min<size_t>(2, command.size());
    while (argumentStart < command.size() && IsBlank(command[argumentStart])) {
        ++argumentStart;
    }
    ArgumentScanner arguments(std::string_view(command).substr(argumentStart));

    if (code == "PK") {
        if (language != nullptr) {
            return language->PenUpMove(parkX, parkY);
        }
        return FormatCommandTemplate(kHpglPark,
                                     {parkX / kHpglResolution, parkY / kHpglResolution, 0, 0});
    }
    if (code == "FF") {
        if (language != nullptr) {
            return language->FeedLength(sheetFeedLength, tableWidth, true, true);
        }
        return FormatCommandTemplate(
            kHpglFeed, {sheetFeedLength / kHpglResolution, tableWidth / kHpglResolution, 0, 0});
    }
    if (code == "DS") {
        float dash = 0.0f;
        float gap = 0.0f;
        if (arguments.Float(dash) && arguments.Literal(',') && arguments.Float(gap)) {
            if (language != nullptr) {
                return language->Dash(dash, gap);
            }
            return FormatCommandTemplate(kHpglDash, {dash, gap, dash + gap, 0});
        }
        if (language != nullptr) {
            return language->FormatCommand(PlotterCommand::Solid, 0, 0, 0, 0);
        }
        return kHpglSolid;
    }
    if (code == "MP") {
        int32_t number = 0;
        float x = 0.0f;
        float y = 0.0f;
        if (arguments.Int(number) && arguments.Literal(',') && arguments.Float(x) &&
            arguments.Literal(',') && arguments.Float(y)) {
            mpNumber = number;
            layerComments = number >= 0 ? 1 : 0;
            // Millimetres to micrometres.
            mpOffset =
                GIntPoint(RoundHalfAwayClamped(x * 1000.0), RoundHalfAwayClamped(y * 1000.0));
        }
        return {};
    }
    if (code == "FM") {
        int32_t number = 0;
        if (arguments.Int(number)) {
            markFirstLastLayers = number > 0 ? 1 : 0;
        }
        return {};
    }
    if (code == "LS") {
        return "V-LS;";
    }
    if (code == "ZP") {
        return prefix + command + ";";
    }
    return {};
}
