/*
 * Checks the text given for a file exception and the rewriting of line breaks in a text. Both
 * tests run through tables: the first uses the cause number itself as the index, the second
 * compares the rewritten text and the returned line count. Neither keeps state between cases.
 */
#include "common/core/AppUtilities.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Exceptions.h"

namespace {

TEST(FileExceptionText, GivesTheTextOfEachCauseAndNothingElse) {
    // The order is the rule here: the text at index n belongs to cause n, so an entry moved or
    // inserted shifts all that follow.
    const char* texts[] = {
        "No error occurred",
        "An unspecified error occurred",
        "The file could not be located",
        "All or part of the path is invalid",
        "The permitted number of open files was exceeded",
        "The file could not be accessed",
        "There was an attempt to use an invalid file handle",
        "The current working directory cannot be removed",
        "There are no more directory entries",
        "There was an error trying to set the file pointer",
        "There was a hardware error",
        "SHARE.EXE was not loaded, or a shared region was locked",
        "There was an attempt to lock a region that was already locked",
        "The disk is full",
        "The end of file was reached",
    };
    for (int32_t cause = 0; cause < 15; ++cause) {
        CFileException e(cause);
        EXPECT_EQ(FileExceptionText(e), texts[cause]) << cause;
        EXPECT_EQ(FileExceptionText(&e), texts[cause]) << cause;
    }
    // 15 is the first number past the table and -1 the last before it; neither may be used as an
    // index.
    for (int32_t cause : {15, -1, 1000}) {
        EXPECT_EQ(FileExceptionText(CFileException(cause)), "") << cause;
    }
    EXPECT_EQ(FileExceptionText(nullptr), "");
}

TEST(FormatLines, RewritesLineBreaksAndCountsLines) {
    struct Case {
        std::string text;
        std::string lineEnd;
        std::string prefix;
        std::string suffix;
        std::string expected;
        int32_t count;
    };
    // CR LF and LF CR are one break each, but CR CR is two, so "a\r\rb" counts 3 lines. The count
    // is the breaks plus one, even when the text ends with a break. The suffix is put before a
    // break, so a last line without one gets the prefix only: "# one;\n# two".
    const Case cases[] = {
        {"a\nb", "\r\n", "", "", "a\r\nb", 2},
        {"a\r\n", "\r\n", "", "", "a\r\n", 2},
        {"a\n\rb", "\r\n", "", "", "a\r\nb", 2},
        {"", "\r\n", "", "", "", 1},
        {"", "\r\n", "<", ">", "", 1},
        {"single", "\r\n", "", "", "single", 1},
        {"a\r\rb", "\n", "", "", "a\n\nb", 3},
        {"a\n\nb", "\r\n", "", "", "a\r\n\r\nb", 3},
        {"one\ntwo\n", "|", "<", ">", "<one>|<two>|", 3},
        {"one\r\ntwo", "\n", "# ", ";", "# one;\n# two", 2},
    };
    for (const Case& c : cases) {
        // FormatLines changes its argument in place; the copy keeps the input for the failure
        // message.
        std::string text = c.text;
        EXPECT_EQ(FormatLines(text, c.lineEnd, c.prefix, c.suffix), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
