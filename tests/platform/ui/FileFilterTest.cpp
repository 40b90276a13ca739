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

namespace {

TEST(FileFilter, PatternsShowFilesWithoutRegardToLetterCase) {
    struct Case {
        std::vector<std::string> patterns;
        std::string name;
        bool shown;
    };
    const Case cases[] = {
        {{"*.dxf"}, "plan.dxf", true},
        {{"*.dxf"}, "PLAN.DXF", true},
        {{"*.dxf"}, "Plan.Dxf", true},
        {{"*.DXF"}, "plan.dxf", true},
        {{"*.dxf"}, "plan.dxf.bak", false},
        {{"*.dxf"}, "plandxf", false},
        {{"*.hpg", "*.hpgl", "*.plt"}, "CUT.PLT", true},
        {{"*.hpg", "*.hpgl", "*.plt"}, "cut.hpgl", true},
        {{"*.hpg"}, "cut.hpgl", false},
        // "*.*" and "*" show every file, also one without a dot.
        {{"*.*"}, "notes", true},
        {{"*"}, "notes", true},
        {{"*.ai"}, ".ai", true},
        {{"?.ai"}, "a.AI", true},
        {{"?.ai"}, "ab.ai", false},
        // Several stars, matched without trying every split.
        {{"*a*b*c"}, "xxAyyBzzC", true},
        {{"*a*b*c"}, "xxAyyCzzB", false},
        {{"*a*a*a*a*a*a*b"}, std::string(200, 'a'), false},
        // Bytes beyond ASCII compare as they are.
        {{"*.dxf"}, "\xc3\x84rger.DXF", true},
        {{"\xc3\xa4*"}, "\xc3\x84rger.dxf", false},
    };
    for (const Case& c : cases) {
        const ui::FileFilterEntry entry{"Files", c.patterns};
        EXPECT_EQ(ui::FileFilterShows(entry, c.name), c.shown) << c.patterns[0] << " " << c.name;
    }
}

}  // namespace
