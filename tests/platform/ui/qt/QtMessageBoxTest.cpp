// Message boxes as real windows: the type's buttons in the resource language, its icon and
// default button, and which answers Esc may give.
#include "platform/ui/qt/QtMessageBox.h"

#include <algorithm>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using QtMessageBoxTest = test::QtHostTest;

// Styles order the buttons differently, so the texts are compared sorted. "&" sorts before
// letters, which puts "&Nein" ahead of "Abbrechen" in the expected lists.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

TEST_F(QtMessageBoxTest, ButtonsIconDefaultAndEscapeFollowTheType) {
    struct Case {
        uint32_t type;
        QStringList buttons;  // German, sorted
        QString defaultButton;
        QMessageBox::Icon icon;
        int32_t escapeResult;  // 0: Esc does nothing, the box waits for a button
        // The answer of the default button: MB_ABORTRETRYIGNORE with MB_DEFBUTTON2 starts on the
        // second button, "&Wiederholen", so Enter gives IDRETRY.
        int32_t enterResult;
    };
    // Esc answers where there is a Cancel button, or where OK is the only one. Yes/No and
    // Abort/Retry/Ignore have neither, hence their 0. Abort and Cancel are both "Abbrechen" in
    // German, but only Abort carries a shortcut mark.
    const Case cases[] = {
        {MB_OK, {"OK"}, "OK", QMessageBox::NoIcon, IDOK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION,
         {"Abbrechen", "OK"},
         "Abbrechen",
         QMessageBox::Warning,
         IDCANCEL,
         IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {"&Ja", "&Nein"}, "&Ja", QMessageBox::Question, 0, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONINFORMATION,
         {"&Ja", "&Nein", "Abbrechen"},
         "Abbrechen",
         QMessageBox::Information,
         IDCANCEL,
         IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONHAND,
         {"&Abbrechen", "&Ignorieren", "&Wiederholen"},
         "&Wiederholen",
         QMessageBox::Critical,
         0,
         IDRETRY},
        {MB_RETRYCANCEL,
         {"&Wiederholen", "Abbrechen"},
         "&Wiederholen",
         QMessageBox::NoIcon,
         IDCANCEL,
         IDRETRY},
    };
    // The fixture's destructor sets English again.
    SetResourceLanguage(ui::kLcidGerman);
    for (const Case& c : cases) {
        for (bool escape : {true, false}) {
            test::WhenModalOpens([&](QWidget& window) {
                auto& box = static_cast<QMessageBox&>(window);
                EXPECT_EQ(box.windowTitle(), "Velto");
                EXPECT_EQ(box.text(), QString::fromUtf8("Weiter? Größe"));
                EXPECT_EQ(buttonTexts(box), c.buttons);
                EXPECT_EQ(box.defaultButton()->text(), c.defaultButton);
                EXPECT_EQ(box.icon(), c.icon);
                if (escape) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                    // Esc has already answered the box here, so no further key may go to it.
                    if (c.escapeResult != 0) {
                        return;
                    }
                    // The box must have ignored Esc; the Return below then ends it, or
                    // AfxMessageBox would not come back.
                    EXPECT_TRUE(box.isVisible()) << c.type;
                }
                QTest::keyClick(&box, Qt::Key_Return);
            });
            // For Yes/No the Esc round expects IDYES: escapeResult is 0, so the answer comes from
            // the Return that follows.
            int32_t expected = escape && c.escapeResult != 0 ? c.escapeResult : c.enterResult;
            // The program's text is single-byte: F6 is ö and DF is ß. The literal is split because
            // the "e" is a hex digit and would otherwise be read as part of the \xDF escape.
            EXPECT_EQ(AfxMessageBox("Weiter? Gr\xF6\xDF"
                                    "e",
                                    c.type),
                      expected)
                << c.type << (escape ? " escape" : " enter");
        }
    }
}

TEST_F(QtMessageBoxTest, EachButtonGivesItsOwnAnswer) {
    const std::pair<const char*, int32_t> buttons[] = {
        {"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    for (const auto& [text, result] : buttons) {
        // Captured by name: clang-tidy's clang 14 cannot capture a structured binding.
        test::WhenModalOpens([buttonText = text](QWidget& window) {
            // The click answers the box, but AfxMessageBox cannot return before this action does,
            // so the rest of the loop still has a box to work on.
            for (QAbstractButton* button : static_cast<QMessageBox&>(window).buttons()) {
                if (button->text() == buttonText) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        });
        EXPECT_EQ(AfxMessageBox("Save the job?", MB_YESNOCANCEL), result) << text;
    }
}

}  // namespace
