// Reading "PlotterMenu.xml": what each fixture yields, and the messages of a failed reading.
#include "common/plotter/PlotterMenuReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/support/TempFolder.h"

namespace {

// Feeds plotter definition files to PlotterLanguage, whose constructor does the whole reading, and
// compares the resulting records and message boxes with fixed expectations. Each test creates a
// HeadlessHost before the PlotterLanguage, so messages raised during construction land in its list
// and can be checked afterwards. The helpers spell out the expected texts by hand and reduce
// devices and languages to names and Ids. The resource language is state that outlives a test, so
// it is set to English before each one and again afterwards; the German test relies on that.
class PlotterMenuReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }
    void TearDown() override { SetResourceLanguage(ui::kLcidEnglish); }
};

// Gives the full path as text, since the file error message quotes the path just as it was handed
// to PlotterLanguage.
std::string fixture(const std::string& name) {
    return test::dataFile("plotter/" + name).string();
}

// English wording of the last box of a failed reading. It is written out here so that a changed
// resource text fails the tests.
std::string fileErrorMessage(const std::string& path) {
    return "Error reading plotter definition file\n\"" + path + "\"";
}

std::string xmlErrorMessage(int code, int line, const std::string& description) {
    return "The XML reader reported error " + std::to_string(code) + " in line " +
           std::to_string(line) + ":\n" + description;
}

std::string unreadableMessage(const std::string& description) {
    return "The file could not be read:\n" + description;
}

// File order is kept, so comparing the names also checks the order of the devices.
std::vector<std::string> deviceNames(const PlotterLanguage& plotters) {
    std::vector<std::string> names;
    for (const auto& device : plotters.devices()) {
        names.push_back(device->Name);
    }
    return names;
}

// Ids are neither sorted nor merged: full.xml gives 7, 3, 7, which shows that a repeated Id keeps
// both records.
std::vector<int32_t> languageIds(const PlotterLanguage& plotters) {
    std::vector<int32_t> ids;
    for (const auto& language : plotters.languages()) {
        ids.push_back(language->Id);
    }
    return ids;
}

// One file and its full outcome. Both lists are expected even when detailMessage is set, because a
// failed reading still leaves usable ones: the built-in device Torlek or language 0 fills
// whichever list stayed empty.
struct ReadCase {
    std::string path;
    std::vector<std::string> devices;
    std::vector<int32_t> languageIds;
    std::string detailMessage;  // empty: the file is read without any message
};

TEST_F(PlotterMenuReaderTest, WhatEachFileYieldsAndTellsTheOperator) {
    // The codes are part of the message text, so they are pinned as numbers. 7 and 3 report faults
    // in the XML itself; 35 appears where an element or attribute breaks the rules of the
    // definitions and the reading is stopped.
    constexpr int kTagMismatch = 7;
    constexpr int kNoElement = 3;
    constexpr int kStopped = 35;
    const std::vector<ReadCase> cases = {
        {fixture("minimal.xml"), {"Small table"}, {1}, ""},
        // Nothing in the lists: the built-in device and language take their place.
        {fixture("empty.xml"), {"Torlek"}, {0}, ""},
        {fixture("full.xml"), {"Table A", "Table B"}, {7, 3, 7}, ""},
        {fixture("quoted.xml"), {"\"Quoted device\""}, {4}, ""},
        {fixture("letter-case.xml"), {"Upper"}, {2}, ""},
        // Broken XML: what was complete before the fault stays, the open language is lost.
        {fixture("malformed.xml"),
         {"Kept"},
         {5},
         xmlErrorMessage(kTagMismatch, 9, "mismatched tag")},
        // An element out of place stops the reading; the device before it stays.
        {fixture("out-of-place.xml"),
         {"Before"},
         {0},
         xmlErrorMessage(kStopped, 5, "parsing aborted")},
        // A language child with two attributes drops that language and stops the reading.
        {fixture("two-attributes.xml"),
         {"Torlek"},
         {1},
         xmlErrorMessage(kStopped, 5, "parsing aborted")},
        {fixture("zero-bytes.xml"),
         {"Torlek"},
         {0},
         xmlErrorMessage(kNoElement, 1, "no element found")},
        {fixture("no-such-file.xml"),
         {"Torlek"},
         {0},
         unreadableMessage("No such file or directory")},
        {test::dataFile("plotter").string(), {"Torlek"}, {0}, unreadableMessage("Is a directory")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.path);
        // New for each case, so that boxes from an earlier file cannot count against this one.
        ui::HeadlessHost host;
        PlotterLanguage plotters(c.path);

        EXPECT_EQ(deviceNames(plotters), c.devices);
        EXPECT_EQ(languageIds(plotters), c.languageIds);
        // Holds for failed readings too: a current language exists even when the path could not be
        // read.
        ASSERT_NE(plotters.current(), nullptr);
        std::vector<std::string> shown;
        for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.type, MB_ICONINFORMATION);
        }
        // Success means no box at all, not merely a missing detail.
        if (c.detailMessage.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            // Two boxes in this order: the reason, then the file it concerns. A missing, extra or
            // swapped box fails the comparison.
            EXPECT_EQ(shown, (std::vector<std::string>{c.detailMessage, fileErrorMessage(c.path)}));
        }
    }
}

TEST_F(PlotterMenuReaderTest, MessagesComeInTheSelectedLanguage) {
    // Has to precede the reading, because the boxes are shown while PlotterLanguage is being
    // constructed.
    SetResourceLanguage(ui::kLcidGerman);
    ui::HeadlessHost host;
    PlotterLanguage plotters(fixture("malformed.xml"));

    // Fatal, because both boxes are indexed next.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    // Only the frame is translated; the description stays in the XML reader's own English.
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Der XML-Leser meldet Fehler 7 in Zeile 9:\nmismatched tag");
    EXPECT_EQ(host.messageBoxes()[1].text, "Fehler beim Lesen der Plotterdefinitionsdatei\n\"" +
                                               fixture("malformed.xml") + "\"");
}

TEST_F(PlotterMenuReaderTest, EveryAttributeOfTheFullFile) {
    ui::HeadlessHost host;
    PlotterLanguage plotters(fixture("full.xml"));
    ASSERT_EQ(plotters.languages().size(), 3u);
    ASSERT_EQ(plotters.devices().size(), 2u);

    // A reference, not a copy: its address is compared with the results of FindLanguage and
    // current() further down.
    const PlotterLanguageRecord& seven = *plotters.languages()[0];
    // UTF-8 arrives as Latin-1; the arrow has no Latin-1 code.
    EXPECT_EQ(seven.Name,
              "Schneidplotter Gr\xF6\xDF"
              "e _ 2");
    EXPECT_EQ(seven.GCode, 1);
    EXPECT_EQ(seven.Router, 1);
    EXPECT_DOUBLE_EQ(seven.XYResolution, 40.5);
    EXPECT_DOUBLE_EQ(seven.ZResolution, 25.0);
    EXPECT_DOUBLE_EQ(seven.ArcResolution, 0.5);
    EXPECT_DOUBLE_EQ(seven.SpeedResolution, 0.0);  // not a number
    // The twelve limits are compared as one list of min and max pairs, so two swapped attributes
    // show up as two differing positions.
    EXPECT_EQ((std::vector<int32_t>{seven.MinSP, seven.MaxSP, seven.MinVS1, seven.MaxVS1,
                                    seven.MinVS2, seven.MaxVS2, seven.MinAS1, seven.MaxAS1,
                                    seven.MinAS2, seven.MaxAS2, seven.MinRPM, seven.MaxRPM}),
              (std::vector<int32_t>{2, 8, 5, 500, 6, 600, 1, 3, 2, 5, 1000, 24000}));
    EXPECT_EQ(seven.GetCommand(PlotterCommand::PenUp), "PU ;");
    // No blank follows PU here, unlike the HPGL text "PU %d,%d;" that language three keeps, so
    // this template replaced the one set at creation.
    EXPECT_EQ(seven.GetCommand(PlotterCommand::PenUpMove), "PU%d,%d;");    // Text child
    EXPECT_EQ(seven.GetCommand(PlotterCommand::PenDownMove), "PD%d,%d;");  // Value child
    EXPECT_EQ(seven.GetCommand(PlotterCommand::SelectPen), "SP %d;");  // GCode loads no G-code set

    // An empty flag is true, yet the language keeps the HPGL set it was created with.
    const PlotterLanguageRecord& three = *plotters.languages()[1];
    EXPECT_EQ(three.GCode, 1);
    EXPECT_EQ(three.Name, "Torlek");
    EXPECT_DOUBLE_EQ(three.XYResolution, 10.0);
    EXPECT_EQ(three.GetCommand(PlotterCommand::PenUpMove), "PU %d,%d;");

    // Two records with one Id: the first in file order is found. None asks for 1 at start.
    EXPECT_EQ(plotters.FindLanguage(7), &seven);
    EXPECT_EQ(plotters.current(), &seven);

    const PlotterDevice& a = *plotters.devices()[0];
    EXPECT_EQ(a.Language, 7);
    EXPECT_EQ(a.XSize, 1600000);
    EXPECT_EQ(a.YSize, 3200000);
    EXPECT_EQ(a.WriteToFile, 0);
    EXPECT_EQ(a.WriteLogFile, 1);  // empty is true
    EXPECT_EQ(a.Comment, "  spaced  ");
    const PlotterDevice& b = *plotters.devices()[1];
    EXPECT_EQ(b.XSize, 12);
    // The reading sets no lower bound: a negative size is kept as it is.
    EXPECT_EQ(b.YSize, -5);
    EXPECT_EQ(b.WriteToFile, 1);
    EXPECT_EQ(b.WriteLogFile, 0);
}

// In language texts the enclosing quotes are removed and the blanks inside them survive, while in
// device attributes the quotes remain ordinary characters. Checking both on one file shows that
// the rule is not applied to the wrong kind of record.
TEST_F(PlotterMenuReaderTest, QuotesKeepBlanksInLanguageTextsOnly) {
    ui::HeadlessHost host;
    PlotterLanguage plotters(fixture("quoted.xml"));
    ASSERT_EQ(plotters.languages().size(), 1u);
    const PlotterLanguageRecord& language = *plotters.languages()[0];
    EXPECT_EQ(language.Name, "  Padded  ");
    EXPECT_EQ(language.GetCommand(PlotterCommand::SelectPen), " SP %d;");
    EXPECT_EQ(language.GetCommand(PlotterCommand::PenUp), "");
    EXPECT_EQ(language.GetCommand(PlotterCommand::PenDown), "\"");
    EXPECT_EQ(language.GetCommand(PlotterCommand::Feed), "\"FF;");
    EXPECT_EQ(language.GetCommand(PlotterCommand::Init), "IN; ");
    // FormatCommand is given no language and uses the current one, here the only record. The
    // leading blank of " SP %d;" survives the formatting.
    EXPECT_EQ(plotters.FormatCommand(PlotterCommand::SelectPen, 3), " SP 3;");

    const PlotterDevice& device = *plotters.devices()[0];
    EXPECT_EQ(device.Name, "\"Quoted device\"");
    EXPECT_EQ(device.Comment, "\"\"");
}

TEST_F(PlotterMenuReaderTest, NamesMatchInAnyLetterCaseAndWithoutTheirPrefix) {
    ui::HeadlessHost host;
    PlotterLanguage plotters(fixture("letter-case.xml"));
    ASSERT_EQ(plotters.devices().size(), 1u);
    ASSERT_EQ(plotters.languages().size(), 1u);

    const PlotterDevice& device = *plotters.devices()[0];
    EXPECT_EQ(device.Language, 2);
    EXPECT_EQ(device.XSize, 100);
    EXPECT_EQ(device.YSize, 200);
    EXPECT_EQ(device.WriteToFile, 1);
    EXPECT_EQ(device.WriteLogFile, 1);

    const PlotterLanguageRecord& language = *plotters.languages()[0];
    EXPECT_EQ(language.Name, "lower");
    EXPECT_EQ(language.GCode, 1);
    EXPECT_DOUBLE_EQ(language.XYResolution, 1000.0);
    // The GCode flag alone loads no G-code set, as full.xml shows, so these templates have to come
    // from the definitions.
    EXPECT_EQ(language.GetCommand(PlotterCommand::PenUpMove), "G0 X%.3f Y%.3f");
    EXPECT_EQ(language.GetCommand(PlotterCommand::PenDownMove), "G1 X%.3f Y%.3f");
    EXPECT_EQ(language.GetCommand(PlotterCommand::SelectPen), "T%d");
}

TEST_F(PlotterMenuReaderTest, EntitiesAreNotFetchedAndExpansionIsBounded) {
    test::TempFolder folder;
    // A file outside the definitions must not find its way into a template.
    std::string secret = folder.write("secret.txt", "do not read").string();
    // Apart from the entity this defines language 1. The Id list {0} expected below therefore
    // shows that the language still open at the reference was dropped and the built-in one took
    // its place, rather than being kept with some text for PenUp.
    std::string external =
        folder
            .write("external.xml", "<!DOCTYPE Root [<!ENTITY x SYSTEM \"file://" + secret +
                                       "\">]>\n<Root><Languages><Language Id=\"1\">"
                                       "<PenUp Text=\"&x;\"/></Language></Languages></Root>")
            .string();
    // Entity a holds 16 characters and each one from b to k refers sixteen times to the one before
    // it: b expands to 256 characters, c to 4096, and k to 16 to the 11th power, about 17.6
    // trillion. The file itself stays under a kilobyte, so its size gives no warning.
    std::string bomb = "<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaaaaaaaa\">";
    for (char level = 'b'; level <= 'k'; ++level) {
        // The entity one letter back; the cast is needed because level - 1 is an int.
        std::string previous(1, static_cast<char>(level - 1));
        bomb += std::string("<!ENTITY ") + level + " \"";
        for (int i = 0; i < 16; ++i) {
            bomb += "&" + previous + ";";
        }
        bomb += "\">";
    }
    bomb += "]>\n<Root><Devices><Device Name=\"&k;\"/></Devices></Root>";
    std::string expanding = folder.write("expanding.xml", bomb).string();

    for (const std::string& path : {external, expanding}) {
        SCOPED_TRACE(path);
        ui::HeadlessHost host;
        PlotterLanguage plotters(path);
        EXPECT_EQ(deviceNames(plotters), std::vector<std::string>{"Torlek"});
        EXPECT_EQ(languageIds(plotters), std::vector<int32_t>{0});
        ASSERT_EQ(host.messageBoxes().size(), 2u);
        // Code, line and description are left open for these two files. Searching backwards from
        // position 0 can only match at the very start, so the result is 0 just when the text
        // begins with this prefix.
        EXPECT_EQ(host.messageBoxes()[0].text.rfind("The XML reader reported error ", 0), 0u)
            << host.messageBoxes()[0].text;
        EXPECT_EQ(host.messageBoxes()[1].text, fileErrorMessage(path));
    }
}

}  // namespace
