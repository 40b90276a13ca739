// The command menu file "HpglMenu.txt": entries, separators, the lines that are none, and the
// built-in entries.
#include "editor/preparation/options/CommandMenu.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

using Entries = std::vector<std::string>;

// A line counts as an entry only with text on both sides of its first tab, and "-" alone is a
// separator. Blanks and a CR at the outer ends are trimmed, while those around the tab stay, so "
// Park \t PK;  " becomes "Park \t PK;".
TEST(CommandMenuTest, LinesBecomeEntriesSeparatorsOrNothing) {
    EXPECT_EQ(CommandMenu::Parse("Test\tAB 1;\n"
                                 "  -  \r\n"
                                 "  Park \t PK;  \r\n"
                                 "Label only\t\n"
                                 "\tcommand only\n"
                                 "no tab at all\n"
                                 "\n"
                                 "Two\ttabs\there"),
              (Entries{"Test\tAB 1;", "-", "Park \t PK;", "Two\ttabs\there"}));
    EXPECT_EQ(CommandMenu::LabelOf("Test\tAB 1;"), "Test");
    EXPECT_EQ(CommandMenu::CommandOf("Test\tAB 1;"), "AB 1;");
    // Only the first tab divides label from command; later tabs belong to the command.
    EXPECT_EQ(CommandMenu::CommandOf("Two\ttabs\there"), "tabs\there");
    // Without a tab the whole text is taken as the command.
    EXPECT_EQ(CommandMenu::CommandOf("no tab"), "no tab");
    EXPECT_TRUE(CommandMenu::IsSeparator("-"));
}

TEST(CommandMenuTest, NoEntryOrNoFileGivesTheNineBuiltIns) {
    const Entries builtIn = CommandMenu::BuiltIn();
    ASSERT_EQ(builtIn.size(), 9u);
    EXPECT_EQ(builtIn.front(), "Penup angle (45)\tAU 45;");
    EXPECT_EQ(builtIn[4], "Message\tMS Replace material;");
    EXPECT_EQ(builtIn.back(), "Select Job (1)\tSJ 1;");

    // Text that yields no entry gives the built-in menu, not an empty one.
    EXPECT_EQ(CommandMenu::Parse("Label only\t\n\tcommand only\n"), builtIn);
    EXPECT_EQ(CommandMenu::Parse(""), builtIn);
    test::TempFolder folder;
    EXPECT_EQ(CommandMenu::Read(folder.path() / "HpglMenu.txt"), builtIn);
    EXPECT_EQ(CommandMenu::Read(folder.path()), builtIn);  // a folder, not a file
    std::filesystem::path file = folder.write("HpglMenu.txt", "Init\tIN;\n");
    EXPECT_EQ(CommandMenu::Read(file), Entries{"Init\tIN;"});
    std::istringstream stream("Init\tIN;\n");
    EXPECT_EQ(CommandMenu::Read(stream), Entries{"Init\tIN;"});

    // No menu is 16 MiB long: a larger file (or stream) is read no further than that.
    std::string huge = "Init\tIN;\n";
    // Blanks fill the text to exactly the limit, which is still accepted; they form a last line
    // that adds no entry. One byte more gives the built-in menu, not the entries read up to the
    // limit.
    huge.resize(CommandMenu::kMaxFileBytes, ' ');
    EXPECT_EQ(CommandMenu::Read(folder.write("HpglMenu.txt", huge)), Entries{"Init\tIN;"});
    huge += '\n';
    EXPECT_EQ(CommandMenu::Read(folder.write("HpglMenu.txt", huge)), builtIn);
    std::istringstream hugeStream(huge);
    EXPECT_EQ(CommandMenu::Read(hugeStream), builtIn);
}

}  // namespace
