// Texts at the Qt edge: the code page both ways, mnemonics of labels, and the positions inside an
// edit whose model text breaks its lines with "\r\n".
#include "platform/ui/qt/QtText.h"

#include <gtest/gtest.h>

namespace {

// The model's bytes are the Windows Latin code page: Latin-1 and the 27 characters it puts in
// 0x80 to 0x9F; what the code page lacks becomes "?".
TEST(QtText, TheCodePageBothWays) {
    const std::pair<const char*, const char*> both[] = {
        {"Gr\xF6\xDF"
         "e",
         "Größe"},
        {"\x80 \x84 \x96 \x85 \x99", "€ „ – … ™"},
        {"\x8A\x9F\xA0\xFF", "Š\u0178\u00A0ÿ"},
        {"\x81\x8D", "\u0081\u008D"},  // unassigned: the byte itself
    };
    for (const auto& [bytes, text] : both) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ui::ToQString(bytes), QString::fromUtf8(text));
        EXPECT_EQ(ui::TextFromQString(QString::fromUtf8(text)), bytes);
    }
    EXPECT_EQ(ui::TextFromQString(QString::fromUtf8("Ω \u0080 😀")), "? ? ?");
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
