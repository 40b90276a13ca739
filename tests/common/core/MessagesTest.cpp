#include "common/core/Messages.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/Utf8ToLatin1.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"
#include "resources/production/ProductionResources.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

// An id that no table holds.
constexpr uint32_t kNoSuchString = 4711;

using MessagesTest = test::HeadlessUiTest;

TEST_F(MessagesTest, LongUserTextIsCutToTheBufferAndShownVerbatim) {
    std::string userText(3000, 'x');
    userText.replace(10, 4, "%s%n");  // a name that looks like a format stays a name
    MessageBoxf(0, "%s", userText.c_str());

    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const ui::MessageBoxRecord& box = host.messageBoxes()[0];
    EXPECT_EQ(box.text, userText.substr(0, 1023));
    EXPECT_EQ(box.type, MB_ICONEXCLAMATION);  // type 0
    EXPECT_EQ(box.caption, "Velto");
}

TEST_F(MessagesTest, MessageBoxfFormatsAndReturnsTheButtonPressed) {
    host.answerNextMessageBox(IDYES);
    EXPECT_EQ(MessageBoxf(MB_YESNO | MB_ICONQUESTION, "Delete %d of %s?", 3, "layers"), IDYES);
    EXPECT_EQ(host.messageBoxes()[0].text, "Delete 3 of layers?");
    EXPECT_EQ(host.messageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(MessagesTest, MessageBoxIdFormatsTheTableTextOfTheCurrentLanguage) {
    MessageBoxId(MB_YESNO, editor_ids::kStrLayerContainsCurves, "Cut");
    useLanguage(ui::kLcidGerman);
    MessageBoxId(0, editor_ids::kStrLayerContainsCurves, "Cut");
    MessageBoxId(0, kNoSuchString);  // not in the table: an empty box

    const auto& boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Layer \"Cut\" contains curves\nRemove anyway?");
    EXPECT_EQ(boxes[0].type, MB_YESNO);
    EXPECT_EQ(boxes[1].text, "Ebene \"Cut\" enth\xE4lt Kurven\nTrotzdem entfernen?");
    EXPECT_EQ(boxes[1].type, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[2].text, "");
}

TEST_F(MessagesTest, LoadResStringByLanguageAndProgram) {
    EXPECT_EQ(LoadResString(editor_ids::kStrInvalidCoordinateFormat), "Invalid Coordinate format");
    EXPECT_EQ(LoadResString(common_ids::kStrProgressCaption), "Progress");
    EXPECT_EQ(LoadResString(kNoSuchString), "** Error **");
    useLanguage(ui::kLcidSpanish);
    EXPECT_EQ(LoadResString(editor_ids::kStrNewTool), "Nueva herramienta");
    std::string editorText = LoadResString(editor_ids::kStrInvalidCoordinateFormat);

    useProgram(test::Program::Production);
    EXPECT_EQ(LoadResString(common_ids::kStrProgressCaption), "Dravon");
    // The editor's own number of a message is not the production program's.
    EXPECT_NE(LoadResString(editor_ids::kStrInvalidCoordinateFormat), editorText);
    EXPECT_EQ(LoadResString(common_ids::kStrInvalidCoordinateFormat), editorText);
}

// The printf conversions of a text, in order ("%%" is none): a '%', flags, a width, a
// precision, a length and the conversion letter. Scanned by hand: std::regex brings gcc 12's
// false -Wmaybe-uninitialized warnings from <functional> into the sanitizer build.
std::vector<std::string> conversionsOf(const std::string& text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<std::string> found;
    size_t start = text.find('%');
    while (start != std::string::npos) {
        size_t at = start + 1;
        while (at < text.size() && std::string_view("-+ #0").find(text[at]) != std::string::npos) {
            ++at;
        }
        while (at < text.size() && isDigit(text[at])) {
            ++at;
        }
        if (at + 1 < text.size() && text[at] == '.' && isDigit(text[at + 1])) {
            at += 2;
            while (at < text.size() && isDigit(text[at])) {
                ++at;
            }
        }
        if (at < text.size() && (text[at] == 'h' || text[at] == 'l')) {
            at += (at + 1 < text.size() && text[at + 1] == text[at]) ? 2 : 1;  // hh, h, l, ll
        }
        if (at < text.size() &&
            std::string_view("diouxXeEfgGcsp%").find(text[at]) != std::string::npos) {
            std::string conversion = text.substr(start, at + 1 - start);
            if (conversion != "%%") {
                found.push_back(conversion);
            }
            start = text.find('%', at + 1);
        } else {
            start = text.find('%', start + 1);
        }
    }
    return found;
}

void expectTranslationsAgree(const std::vector<ui::StringEntry>& table) {
    for (const ui::StringEntry& entry : table) {
        for (int i = 0; i < ui::kLanguageCount; ++i) {
            auto language = static_cast<ui::Language>(i);
            const std::string& text = entry.text.in(language);
            SCOPED_TRACE("string " + std::to_string(entry.id) + " in language " +
                         std::to_string(i));
            // A translation with other conversions than the English text would print garbage
            // or read arguments that are not there.
            EXPECT_EQ(conversionsOf(text), conversionsOf(entry.text.en));
            // Every character must survive the conversion to the system's 8-bit text.
            EXPECT_EQ(Utf8ToLatin1(text).find('_'), std::string::npos);
        }
    }
}

TEST_F(MessagesTest, EveryTranslationKeepsTheFormatAndFitsLatin1) {
    expectTranslationsAgree(resources::EditorStringTable());
    expectTranslationsAgree(resources::ProductionStringTable());
    for (const ui::DialogTemplate& dialog : resources::EditorDialogTemplates()) {
        for (int i = 0; i < ui::kLanguageCount; ++i) {
            auto language = static_cast<ui::Language>(i);
            EXPECT_EQ(Utf8ToLatin1(dialog.caption.in(language)).find('_'), std::string::npos)
                << dialog.id;
            for (const ui::ControlTemplate& control : dialog.controls) {
                EXPECT_EQ(Utf8ToLatin1(control.text.in(language)).find('_'), std::string::npos)
                    << dialog.id << "/" << control.id;
            }
        }
    }
}

}  // namespace
