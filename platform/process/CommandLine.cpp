/*
 * Cuts a command line into tokens in one pass from left to right. Each reader starts on a
 * non-blank character, appends to its token and returns the position where it stopped; skipBlanks
 * then finds the next start.
 */
#include "platform/process/CommandLine.h"

#include <cstddef>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t skipBlanks(const std::string& line, size_t at) {
    while (at < line.size() && isBlank(line[at])) {
        ++at;
    }
    return at;
}

// The program token: quotes toggle quoting and vanish, nothing is escaped, so a path
// such as "C:\Program Files\x\" keeps its trailing backslash.
size_t readProgramToken(const std::string& line, size_t at, std::string& token) {
    bool quoted = false;
    while (at < line.size() && (quoted || !isBlank(line[at]))) {
        if (line[at] == '"') {
            quoted = !quoted;
        } else {
            token += line[at];
        }
        ++at;
    }
    return at;
}

// An argument token with the backslash and quote rules.
size_t readArgumentToken(const std::string& line, size_t at, std::string& token) {
    bool quoted = false;
    while (at < line.size() && (quoted || !isBlank(line[at]))) {
        size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') {
            ++backslashes;
            ++at;
        }
        if (at < line.size() && line[at] == '"') {
            // Three backslashes and a quote give one backslash and a literal quote; two give one
            // backslash and switch quoting.
            token.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                token += '"';
            } else if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                token += '"';
                ++at;
            } else {
                quoted = !quoted;
            }
            ++at;
            continue;
        }
        token.append(backslashes, '\\');
        if (backslashes == 0 && at < line.size()) {
            token += line[at];
            ++at;
        }
    }
    return at;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> tokens;
    size_t at = skipBlanks(commandLine, 0);
    if (at >= commandLine.size()) {
        return tokens;
    }
    std::string program;
    at = readProgramToken(commandLine, at, program);
    tokens.push_back(program);
    for (at = skipBlanks(commandLine, at); at < commandLine.size();
         at = skipBlanks(commandLine, at)) {
        std::string argument;
        at = readArgumentToken(commandLine, at, argument);
        tokens.push_back(argument);
    }
    return tokens;
}
