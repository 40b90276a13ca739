// The Text dialog on the headless host, and the stored text font.
#include "editor/text/TextDlg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/text/FontHolder.h"
#include "editor/text/TextCommand.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/text/TextTestFixture.h"

namespace {

using namespace editor_ids;
using texttest::TextTest;

using TextDialog = TextTest;

// Scripts the Text dialog on a headless host and checks what it shows, stores and draws. A handler
// is queued with answerNextDialog before DoModal or RunTextCommand opens the dialog; it then runs
// against the open dialog and has to close it with OK or Cancel. Results are read from the
// registry section TextFont, from the job's layers and from the host's list of message boxes.
// Tests of the stored font skip the dialog and go through FontHolder and the raw registry key. The
// controls listed here are the ones visible only while the sequence switch is on.
const std::vector<int32_t> kSequenceOnly = {kCtlTextPrefix, kCtlTextValue,      kCtlTextPostfix,
                                            kCtlTextCountX, kCtlTextCountY,     kCtlTextStepX,
                                            kCtlTextStepY,  kCtlTextPrefixLabel};

TEST_F(TextDialog, OpensWithNormalWeightTheTextInTheSequenceRowsAndSwitches) {
    // Two layers, with the second one selected, so that the name shown in the dialog can only come
    // from the selection and not from the first layer.
    data.layers.GetLayer("Outline", nullptr, nullptr, nullptr);
    data.layers[data.layers.GetLayer("Kiss Cut", nullptr, nullptr, nullptr)]->Selected = 1;
    host.answerNextDialog(kDlgText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlTextWeight), "Normal");
        EXPECT_EQ(d.items(kCtlTextWeight),
                  (std::vector<std::string>{"Thin", "Extra Light", "Light", "Normal", "Medium",
                                            "SemiBold", "Bold", "Ultra Bold", "Heavy"}));
        EXPECT_EQ(d.checked(kCtlTextItalic), 0);
        EXPECT_EQ(d.items(kCtlTextFontList),
                  (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif"}));
        EXPECT_EQ(d.currentItem(kCtlTextFontList), 0);
        EXPECT_EQ(d.text(kCtlTextLayer), "Kiss Cut");  // the selected layer
        EXPECT_EQ(d.text(kCtlTextHeight), " 10.000 mm");
        // The text stands where the prefix does; the dialog lost the room below.
        EXPECT_EQ(d.control(kCtlTextText)->rect.y, d.control(kCtlTextPrefix)->rect.y);
        // 176 is expected: 234 less the 58 that the sequence rows' extra room took up.
        EXPECT_EQ(d.size().cy, 234 - (176 - 118));
        EXPECT_TRUE(d.isVisible(kCtlTextText));
        for (const int32_t id : kSequenceOnly) {
            EXPECT_FALSE(d.isVisible(id)) << id;
        }
        d.press(kCtlTextSequence);
        EXPECT_FALSE(d.isVisible(kCtlTextText));
        for (const int32_t id : kSequenceOnly) {
            EXPECT_TRUE(d.isVisible(id)) << id;
        }
        // The second press proves that the switch goes both ways and brings the text back.
        d.press(kCtlTextSequence);
        EXPECT_TRUE(d.isVisible(kCtlTextText));
        d.press(IDCANCEL);
    });
    TextDlg dialog(&data);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(TextDialog, TheStoredFontIsShownAndOKStoresEverything) {
    // Face, weight and italic all differ from what the previous test sees without a stored font,
    // so the values shown must come from the registry.
    StoreFont("DejaVu Serif", 700, 1);
    WriteRegistryInt(2, "Sequence", "TextFont");  // on only when 1
    host.answerNextDialog(kDlgText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlTextWeight), "Bold");
        EXPECT_EQ(d.checked(kCtlTextItalic), 1);
        EXPECT_EQ(d.checked(kCtlTextSequence), 0);
        EXPECT_EQ(d.currentItem(kCtlTextFontList), 1);  // DejaVu Serif
        d.select(kCtlTextFontList, 0);
        d.select(kCtlTextWeight, 2);  // Light
        // Italic was stored as 1, so this press clears it; the reloaded font must have 0.
        d.press(kCtlTextItalic);
        // Typed while the sequence is still off and the text field visible. The switch hides the
        // field before OK, yet its text must be stored all the same.
        d.setText(kCtlTextText, "Line 1\r\nLine 2");
        d.setText(kCtlTextPosX, "12.5");
        d.setText(kCtlTextHeight, "20");
        // The stored 2 left the switch off, so one press turns it on, and OK then writes 1.
        d.press(kCtlTextSequence);
        d.setText(kCtlTextPrefix, "No. ");
        d.setText(kCtlTextCountX, "4");
        d.setText(kCtlTextStepY, "1in");
        d.press(IDOK);
    });
    TextDlg dialog(&data);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Lengths are stored in micrometres: the typed 12.5 mm becomes 12500.
    EXPECT_EQ(ReadRegistryInt(0, "PosX", "TextFont"), 12500);
    EXPECT_EQ(ReadRegistryInt(0, "TextHeight", "TextFont"), 20000);
    EXPECT_EQ(ReadRegistryString("", "Text", "TextFont"), "Line 1\r\nLine 2");
    EXPECT_EQ(ReadRegistryInt(0, "Sequence", "TextFont"), 1);
    EXPECT_EQ(ReadRegistryString("", "Prefix", "TextFont"), "No. ");
    EXPECT_EQ(ReadRegistryInt(0, "CountX", "TextFont"), 4);
    // A typed unit overrides the millimetres the fixture sets: 1 inch is 25.4 mm, so 25400.
    EXPECT_EQ(ReadRegistryInt(0, "StepSizeY", "TextFont"), 25400);
    // The default steps followed the stored height when they were first read: 3 and 1.5 times
    // 10 mm.
    EXPECT_EQ(ReadRegistryInt(0, "StepSizeX", "TextFont"), 30000);
    // A fresh holder, so that the font is read back from the registry and not from the dialog's
    // memory.
    FontHolder stored;
    stored.LoadLogFont(TextFontKeyPath());
    LogFont font;
    ASSERT_NE(stored.GetLogFont(&font), nullptr);
    EXPECT_EQ(font.FaceName(), "DejaVu Sans");
    // The list runs in steps of 100 from Thin at 100, so index 2 is (2 + 1) * 100 = 300.
    EXPECT_EQ(font.weight, 300);
    EXPECT_EQ(font.italic, 0);
}

TEST_F(TextDialog, AStoredWeightOutsideTheListShowsNormal) {
    // The nine list entries end at 900, so 1200 matches none of them.
    StoreFont("DejaVu Sans", 1200);
    host.answerNextDialog(kDlgText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlTextWeight), "Normal");
        d.press(IDCANCEL);
    });
    TextDlg dialog(&data);
    dialog.DoModal();
}

TEST_F(TextDialog, AGridOfMoreThanAHundredThousandCellsIsRefused) {
    host.answerNextDialog(kDlgText, [this](ui::DialogDriver& d) {
        d.press(kCtlTextSequence);
        d.setText(kCtlTextCountX, "1000");
        // 1000 * 101 is 101000 cells, over the limit. With 1000 columns the rows may go up to
        // 100000 / 1000 = 100, which is the upper bound the message names.
        d.setText(kCtlTextCountY, "101");
        // Queued before OK is pressed, because the refusal opens its message box inside that
        // press.
        host.answerNextMessageBox(IDOK);
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(host.messageBoxes().back().text, "Please enter an integer between 0 and 100.");
        EXPECT_EQ(d.focusedId(), kCtlTextCountY);
        // 1000 * 100 is exactly 100000, so the limit itself is still accepted.
        d.setText(kCtlTextCountY, "100");
        d.press(IDOK);
    });
    TextDlg dialog(&data);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ReadRegistryInt(0, "CountY", "TextFont"), 100);
}

TEST_F(TextDialog, TheCommandRecordsTheJobForUndoAfterOKAndNothingAfterCancel) {
    StoreFont("DejaVu Sans");
    host.answerNextDialog(kDlgText, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    EXPECT_FALSE(RunTextCommand(data, true, "H", ""));
    // The job started without layers, so a cancelled command must not even have made the target
    // layer.
    EXPECT_EQ(data.layers.GetSize(), 0);
    host.answerNextDialog(kDlgText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlTextText), "HO");  // the caller's text
        d.press(IDOK);
    });
    EXPECT_TRUE(RunTextCommand(data, true, "HO", "Letters"));
    ASSERT_EQ(data.layers.GetSize(), 1);
    EXPECT_EQ(data.layers[0]->Name, "Letters");
    // One contour for the H and two for the O, its outline and its hole.
    EXPECT_EQ(BoxesOf("Letters").size(), 3u);
    EXPECT_EQ(ReadRegistryString("", "Text", "TextFont"), "HO");
}

// The stored font, field by field, with the types and sizes other programs rely on.
TEST_F(TextDialog, TheStoredFontRoundTripsWithItsTypesAndSizes) {
    // Every field gets a nonzero value, so one that is dropped on saving or loading and left at
    // zero fails the final comparison. The negative height and orientation check that the sign
    // survives storage as a dword.
    LogFont written;
    written.SetFaceName("DejaVu Serif");
    written.height = -12;
    written.width = 3;
    written.escapement = 900;
    written.orientation = -900;
    written.weight = 700;
    written.italic = 1;
    written.underline = 1;
    written.strikeOut = 1;
    written.charSet = 2;
    written.outPrecision = 3;
    written.clipPrecision = 2;
    written.quality = 1;
    written.pitchAndFamily = 0x22;
    FontHolder holder;
    ASSERT_TRUE(holder.SetLogFont(written));
    holder.SaveLogFont(TextFontKeyPath());

    RegistryKey key;
    // The path is spelled out so that moving the key fails here; fonts already stored under it
    // would no longer be found.
    EXPECT_EQ(TextFontKeyPath(), "SoftWare\\Pendrax\\Velto\\TextFont");
    ASSERT_EQ(RegistryKey::Open(RegistryRoot::currentUser, TextFontKeyPath(), key),
              RegistryStatus::success);
    struct Value {
        const char* name;
        uint32_t type;
        uint32_t size;
    };
    // The byte-wide fields are one-byte binaries, not dwords. The face name is stored at its own
    // length: the 12 characters of "DejaVu Serif" and the terminator make 13.
    const Value values[] = {
        {"Height", RegistryType::dword, 4},          {"Width", RegistryType::dword, 4},
        {"Escapement", RegistryType::dword, 4},      {"Orientation", RegistryType::dword, 4},
        {"Weight", RegistryType::dword, 4},          {"Italic", RegistryType::binary, 1},
        {"Underline", RegistryType::binary, 1},      {"StrikeOut", RegistryType::binary, 1},
        {"CharSet", RegistryType::binary, 1},        {"OutPrecision", RegistryType::binary, 1},
        {"ClipPrecision", RegistryType::binary, 1},  {"Quality", RegistryType::binary, 1},
        {"PitchAndFamily", RegistryType::binary, 1}, {"FaceName", RegistryType::string, 13},
    };
    for (const Value& v : values) {
        uint32_t type = 0;
        uint32_t size = 0;
        // The null data pointer asks for type and size only.
        ASSERT_EQ(key.QueryValue(v.name, &type, nullptr, &size), RegistryStatus::success) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
        EXPECT_EQ(size, v.size) << v.name;
    }
    FontHolder loaded;
    loaded.LoadLogFont(TextFontKeyPath());
    LogFont read;
    ASSERT_NE(loaded.GetLogFont(&read), nullptr);
    EXPECT_EQ(read, written);
}

TEST_F(TextDialog, DamagedStoredValuesAreReadFieldByFieldWithoutHarm) {
    // A sound font is stored first, so that only the values overwritten or deleted below are
    // damaged.
    StoreFont("DejaVu Sans", 600, 1);
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, TextFontKeyPath(), key),
              RegistryStatus::success);
    const std::string longName(40, 'D');  // no terminator, longer than the field
    key.SetValue("FaceName", RegistryType::binary, longName.data(), 40);
    const uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    key.SetValue("Height", RegistryType::dword, eight, 8);   // too large: not read
    key.SetValue("Italic", RegistryType::dword, eight, 4);   // too large for its byte
    key.SetValue("Weight", RegistryType::binary, eight, 2);  // short: the low bytes
    key.DeleteValue("Width");
    key.Close();
    FontHolder holder;
    holder.LoadLogFont(TextFontKeyPath());
    LogFont read;
    ASSERT_NE(holder.GetLogFont(&read), nullptr);  // fontconfig still matches a face
    // The name field has 32 characters including the terminator, so the 40 Ds are cut to 31.
    EXPECT_EQ(read.FaceName(), std::string(31, 'D'));
    // A value that is refused or absent reads as zero, as with the height, italic and width here,
    // and does not stop the other fields from being read.
    EXPECT_EQ(read.height, 0);
    EXPECT_EQ(read.italic, 0);
    // The two stored bytes 1 and 2 fill the weight from its low byte up, giving 0x0201, and the
    // upper bytes stay zero.
    EXPECT_EQ(read.weight, 0x0201);
    EXPECT_EQ(read.width, 0);
    EXPECT_TRUE(host.messageBoxes().empty());

    // Without the key the holder keeps what it has.
    FontHolder kept;
    LogFont serif;
    serif.SetFaceName("DejaVu Serif");
    ASSERT_TRUE(kept.SetLogFont(serif));
    kept.LoadLogFont(TextFontKeyPath() + "\\Missing");
    LogFont still;
    ASSERT_NE(kept.GetLogFont(&still), nullptr);
    EXPECT_EQ(still.FaceName(), "DejaVu Serif");
}

// Stands apart from TextTest because that fixture brings the DejaVu faces, while here the font
// configuration is empty and no font can be created. Members are built in the order declared, so
// the private registry and fonts are in place before the job and outlast it.
class TextDialogWithoutFonts : public test::HeadlessUiTest {
protected:
    test::ScopedRegistryDatabase database;
    test::PrivateFonts fonts{test::kNoFonts};
    CorvaneData data{doctest::PlotterFile()};
};

TEST_F(TextDialogWithoutFonts, OKWithAnEmptyFontListAndAFailedFontSayErrorCreatingFont) {
    host.answerNextDialog(kDlgText, [this](ui::DialogDriver& d) {
        EXPECT_TRUE(d.items(kCtlTextFontList).empty());
        host.answerNextMessageBox(IDOK);
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.press(IDCANCEL);
    });
    // The settings of section TextFont share the stored font's key, so once they are read a
    // font is always stored: all its fields missing, the default face. Here there is none.
    host.answerNextMessageBox(IDOK);
    TextDlg dialog(&data);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One message is for the stored font, answered by the reply queued before the dialog is made;
    // the other is for OK with nothing in the list, answered from the handler.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error creating font");
    EXPECT_EQ(host.messageBoxes()[1].text, "Error creating font");

    // Changing the language shows that the message text is looked up when the error occurs.
    useLanguage(ui::kLcidGerman);
    FontHolder holder;
    host.answerNextMessageBox(IDOK);
    // A failed SetLogFont returns false and leaves this new holder without a font, so GetLogFont
    // gives null and callers have to check for it.
    EXPECT_FALSE(holder.SetLogFont(DefaultTextLogFont()));
    EXPECT_EQ(holder.GetLogFont(), nullptr);
    EXPECT_EQ(host.messageBoxes().back().text, "Fehler beim Erstellen der Schrift");
}

}  // namespace
