/*
 * Splits command lines into arguments and compares them with a table of expected results. The
 * cases cover blanks, quotes, backslashes, empty arguments and a missing closing quote, with the
 * program token following simpler rules than the rest.
 */
#include "platform/process/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> expected;
};

TEST(SplitCommandLine, FollowsTheRunTimeQuotingRules) {
    // Backslashes matter only in front of a quote, where each pair gives one and an odd one left
    // over makes the quote literal: a\\\"b becomes a\"b, while a\\b keeps both. Inside quotes, a
    // doubled quote gives one quote and the quoted part goes on.
    const SplitCase cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog \t a   b  ", {"prog", "a", "b"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \\\"a\\\"", {"prog", "\"a\""}},
        {"prog \"say \\\"hi\\\"\"", {"prog", "say \"hi\""}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},
        {"prog a\\\\b c\\d", {"prog", "a\\\\b", "c\\d"}},
        {"prog trailing\\", {"prog", "trailing\\"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"\"", {"prog", ""}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},
        {"prog \"a\"\"b c\"", {"prog", "a\"b c"}},
        {"prog \"unterminated arg", {"prog", "unterminated arg"}},
        {"\"C:\\Program Files\\x\\Dravon\" \"C:\\Temp\\200a.tmp\"",
         {"C:\\Program Files\\x\\Dravon", "C:\\Temp\\200a.tmp"}},
        // The program token knows no escapes: its trailing backslash stays and the quote ends it.
        {"\"C:\\Program Files\\x\\\" /Setup", {"C:\\Program Files\\x\\", "/Setup"}},
        {"/opt/velto/Dravon /Calibrate", {"/opt/velto/Dravon", "/Calibrate"}},
        {"", {}},
        {"   \t ", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << "line: " << c.line;
    }
}

}  // namespace
