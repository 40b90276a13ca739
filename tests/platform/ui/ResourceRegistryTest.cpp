/*
 * Looks up strings, dialog templates and icons by number in a registry shared by the whole
 * process, and checks in which language the answers come. Because the registry and the selected
 * language outlive a test, the fixture sets English and installs the test resources before each
 * one, and clears the language variables afterwards. A lookup uses the language of its moment, so
 * SetResourceLanguage has to come before FindString or the creation of a dialog. A number that is
 * not found gives false or null.
 */
#include "platform/ui/ResourceRegistry.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        test::installTestResources();
    }
    void TearDown() override {
        // The environment belongs to the process, so values set by one test would otherwise decide
        // the neutral language in the next.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(variable);
        }
        SetResourceLanguage(ui::kLcidEnglish);
    }
};

std::string stringOf(uint32_t id) {
    // A start value that no resource has, so a lookup that claims success without writing is
    // noticed by the caller's comparison.
    std::string text = "untouched";
    EXPECT_TRUE(ui::FindString(id, text)) << id;
    return text;
}

TEST_F(ResourceRegistryTest, StringsInEachLanguage) {
    struct Case {
        uint32_t lcid;
        const char* one;
        const char* size;  // Latin-1 bytes
    };
    // The German text is split after \xDF because the following "e" is a hex digit and would be
    // read as part of the escape.
    const Case cases[] = {
        {ui::kLcidEnglish, "One", "Size"},
        {ui::kLcidGerman, "Eins",
         "Gr\xF6\xDF"
         "e"},
        {ui::kLcidSpanish, "Uno", "Tama\xF1o"},
        {ui::kLcidFrench, "Un", "Taille _"},  // the euro sign is not in Latin-1
    };
    for (const Case& c : cases) {
        SetResourceLanguage(c.lcid);
        EXPECT_EQ(GetResourceLanguage(), c.lcid);
        EXPECT_EQ(stringOf(1), c.one);
        EXPECT_EQ(stringOf(3), c.size);
        EXPECT_EQ(stringOf(2), "English only");  // no translation: the English text
    }
}

TEST_F(ResourceRegistryTest, MissingStringIsReportedAndLeavesTheTextAlone) {
    std::string text = "kept";
    EXPECT_FALSE(ui::FindString(4711, text));
    EXPECT_EQ(text, "kept");
    // Id 1 was found with the test resources installed, so the failure below comes from their
    // removal.
    ui::RemoveProgramResources();
    EXPECT_FALSE(ui::FindString(1, text));
    // The framework's own texts stay.
    EXPECT_TRUE(ui::FindString(ui::kStringEnterInteger, text));
}

TEST_F(ResourceRegistryTest, InstallingReplacesTheProgramsResources) {
    // Installing replaces the whole set and does not merge: id 3 and the dialogs of the test
    // resources are gone afterwards, and id 1 has the new text.
    ui::InstallProgramResources({{1, {"Other one"}}}, {});
    EXPECT_EQ(stringOf(1), "Other one");
    std::string text;
    EXPECT_FALSE(ui::FindString(3, text));
    EXPECT_EQ(ui::FindDialogTemplate(test::kValuesDialog), nullptr);
    EXPECT_TRUE(ui::DialogTemplateIds().empty());
}

TEST_F(ResourceRegistryTest, IconsAreFoundByIdUntilTheResourcesAreRemoved) {
    ui::InstallProgramIcons({
        ui::StandardIconResource(159, ui::StandardIcon::Question),
        ui::IconFromRows(132, {"#.", ".R", "R"}, {{'#', 0xFF000000u}, {'R', 0xFFFF0000u}}),
    });
    ASSERT_NE(ui::FindIcon(159), nullptr);
    EXPECT_EQ(ui::FindIcon(159)->standard, ui::StandardIcon::Question);
    const ui::IconResource* own = ui::FindIcon(132);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->standard, ui::StandardIcon::None);
    // The width is that of the longest row. The rows "#.", ".R" and "R" give black and clear,
    // clear and red, red and clear, the last pixel filled in because its row is short.
    EXPECT_EQ(own->width, 2);
    EXPECT_EQ(own->height, 3);
    // Row after row; a character the palette lacks, or a short row, is transparent.
    EXPECT_EQ(own->pixels,
              (std::vector<uint32_t>{0xFF000000u, 0u, 0u, 0xFFFF0000u, 0xFFFF0000u, 0u}));
    EXPECT_EQ(ui::FindIcon(1), nullptr);

    // A second installation drops the icons of the first, as with the strings.
    ui::InstallProgramIcons({ui::StandardIconResource(144, ui::StandardIcon::Warning)});
    EXPECT_EQ(ui::FindIcon(159), nullptr);
    EXPECT_NE(ui::FindIcon(144), nullptr);
    ui::RemoveProgramResources();
    EXPECT_EQ(ui::FindIcon(144), nullptr);
}

TEST_F(ResourceRegistryTest, LocaleIdentifiersByPrimaryLanguage) {
    struct Case {
        uint32_t lcid;
        uint32_t selected;
    };
    // The low ten bits of an identifier are the primary language, the bits above them the regional
    // variant: 1031 is 0x407 and 2055 is 0x807, both with 7 for German.
    const Case cases[] = {
        {1031, 1031}, {2055, 1031},  // German, Swiss German
        {1034, 1034}, {3082, 1034},  // Spanish, modern sort
        {1036, 1036}, {3084, 1036},  // French, Canadian French
        {1033, 1033}, {2057, 1033},  // English, British English
        {1040, 1033},                // Italian: no such tables, English
    };
    for (const Case& c : cases) {
        SetResourceLanguage(c.lcid);
        EXPECT_EQ(GetResourceLanguage(), c.selected) << c.lcid;
    }
}

TEST_F(ResourceRegistryTest, NeutralLocaleTakesTheLanguageFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        uint32_t selected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", 1031},
        {nullptr, nullptr, "es_ES", 1034},
        {nullptr, nullptr, "fr_CA.UTF-8", 1036},
        {nullptr, nullptr, "it_IT", 1033},
        {nullptr, nullptr, nullptr, 1033},
        {nullptr, "fr_FR", "de_DE", 1036},  // LC_MESSAGES before LANG
        {"es_ES", "fr_FR", "de_DE", 1034},  // LC_ALL before both
        {"", "", "de_AT", 1031},            // empty variables do not count
    };
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 3; ++i) {
            // A missing value has to be removed, not skipped, or the variable from the case
            // before, or from the calling shell, would still count.
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        // Zero is the neutral locale, for which the variables are read. They must be in place
        // before this call.
        SetResourceLanguage(0);
        // Streaming a null character pointer is undefined, so a missing value is named instead.
        EXPECT_EQ(GetResourceLanguage(), c.selected) << (c.lang ? c.lang : "(none)");
    }
}

TEST_F(ResourceRegistryTest, DialogIsBuiltInTheCurrentLanguage) {
    // Declared before the dialog, so it is there when the window is created and is destroyed after
    // the dialog.
    ui::HeadlessHost host;
    SetResourceLanguage(ui::kLcidGerman);
    test::ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    EXPECT_EQ(dialog.GetWindowText(), "Werte");
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "Abbrechen");
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), "OK");  // no translation given
    // The same object is created again below, so its first window has to go. The texts are chosen
    // at creation, and a new language shows in the next window.
    dialog.DestroyWindow();

    SetResourceLanguage(ui::kLcidFrench);
    ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    EXPECT_EQ(dialog.GetWindowText(), "Valeurs");
    EXPECT_EQ(dialog.GetDlgItemText(test::kLabel), "Nom :");
}

}  // namespace
