// The command-line splitter: any line splits without harm, a line without quotes and
// backslashes splits at its blanks, and arguments quoted by the Windows rules split back into
// themselves.
//
// Input: the command line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/process/CommandLine.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> SplitAtBlanks(const std::string& line) {
    std::vector<std::string> tokens;
    std::string token;
    bool inToken = false;
    for (char c : line) {
        if (IsBlank(c)) {
            if (inToken) {
                tokens.push_back(token);
                token.clear();
                inToken = false;
            }
        } else {
            token += c;
            inToken = true;
        }
    }
    if (inToken) {
        tokens.push_back(token);
    }
    return tokens;
}

// An argument in quotes, its backslashes doubled before a quote or the closing quote, as a
// Windows program builds a command line.
std::string Quoted(const std::string& argument) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(2 * backslashes + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> tokens = SplitCommandLine(line);
    size_t total = 0;
    for (const std::string& token : tokens) {
        total += token.size();
    }
    fuzz::Require(total <= line.size(), "the tokens are no longer than the line");
    if (line.find_first_of("\"\\") == std::string::npos) {
        fuzz::Require(tokens == SplitAtBlanks(line), "a plain line splits at its blanks");
    }
    if (tokens.size() > 1) {
        // The program token never holds a quote (quotes only toggle there) and takes its
        // backslashes as they are: plain quotes around it do.
        std::string rebuilt = "\"" + tokens[0] + "\"";
        std::vector<std::string> expected = {tokens[0]};
        for (size_t i = 1; i < tokens.size(); ++i) {
            rebuilt += " " + Quoted(tokens[i]);
            expected.push_back(tokens[i]);
        }
        fuzz::Require(SplitCommandLine(rebuilt) == expected,
                      "quoted arguments split back into themselves");
    }
    return 0;
}
