#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<ui::FileFilterEntry>;

TEST(FileFilter, ReadsTheProgramsFilterSyntax) {
    struct Case {
        const char* filter;
        Entries entries;
    };
    const Case cases[] = {
        {"Tool files (*.tool)|*.tool|All files (*.*)|*.*||",
         {{"Tool files (*.tool)", {"*.tool"}}, {"All files (*.*)", {"*.*"}}}},
        // Several patterns, blanks around them, no closing "||".
        {"Drawings|*.ai; *.eps ;*.ps", {{"Drawings", {"*.ai", "*.eps", "*.ps"}}}},
        // The list ends at the first "||"; what follows is not part of it.
        {"A|*.a||B|*.b||", {{"A", {"*.a"}}}},
        // A description without patterns ends the list.
        {"A|*.a|B", {{"A", {"*.a"}}}},
        {"A||B|*.b||", {}},
        {"Only a description", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::ParseFileFilter(c.filter), c.entries) << c.filter;
    }
}

}  // namespace
