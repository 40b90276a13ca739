// Texts at the Qt edge: Latin-1 both ways, mnemonics of labels, and the positions inside an
// edit whose model text breaks its lines with "\r\n".
#include "platform/ui/qt/QtText.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, Latin1BothWays) {
    EXPECT_EQ(ui::ToQString("Gr\xF6\xDF"
                            "e"),
              QString::fromUtf8("Größe"));
    EXPECT_EQ(ui::ToLatin1(QString::fromUtf8("Größe €")),
              "Gr\xF6\xDF"
              "e ?");
}

TEST(QtText, LabelsDropTheirMnemonicMarks) {
    EXPECT_EQ(ui::WithoutMnemonics("&Name:"), "Name:");
    EXPECT_EQ(ui::WithoutMnemonics("Fish && &Chips"), "Fish & Chips");
    EXPECT_EQ(ui::WithoutMnemonics("trailing &"), "trailing &");
}

TEST(QtText, EditPositionsCountALineBreakAsTheModelDoes) {
    const std::string crlf = "ab\r\ncd\r\n";
    EXPECT_EQ(ui::EditTextToQString(crlf), "ab\ncd\n");
    EXPECT_EQ(ui::EditTextFromQString("ab\ncd\n", true), crlf);
    EXPECT_EQ(ui::EditTextFromQString("ab\ncd\n", false), "ab\ncd\n");
    // shown offset, model offset
    const std::pair<int, int> offsets[] = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}};
    for (const auto& [shown, model] : offsets) {
        EXPECT_EQ(ui::ModelOffsetOf(crlf, shown), model) << shown;
        EXPECT_EQ(ui::ShownOffsetOf(crlf, model), shown) << model;
    }
    EXPECT_EQ(ui::ModelOffsetOf(crlf, 99), 8);  // never beyond the text
}

}  // namespace
