// The program settings: first start, unit texts, tools, the locator switches, the camera
// offset shared with the production program, and damaged stored values.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/UndoSwitch.h"
#include "platform/registry/RegistryCodes.h"
#include "platform/ui/Exceptions.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/platform/registry/StoredValues.h"

namespace {

using test::Dword;
using test::Lookup;
using test::Store;
using test::Stored;

// The stored number, or none when the value is missing or is not a 4-byte number.
std::optional<int32_t> StoredInt(const std::string& section, const std::string& name) {
    // Looks at the stored type and bytes, so a text under the right name does not pass as a
    // number.
    auto value = Lookup(section, name);
    if (!value || value->type != RegistryType::dword || value->bytes.size() != 4) {
        return std::nullopt;
    }
    uint32_t bits = 0;
    // The lowest byte is stored first, so the loop starts at the last one and shifts the earlier
    // ones in below it. The bytes 9C FF FF FF give 0xFFFFFF9C, which the cast at the end turns
    // into -100.
    for (int i = 3; i >= 0; --i) {
        // Without the cast to unsigned char, a byte from 0x80 up would be negative where char is
        // signed, and its sign bits would overwrite the bytes already collected.
        bits = (bits << 8) | static_cast<unsigned char>(value->bytes[static_cast<size_t>(i)]);
    }
    return static_cast<int32_t>(bits);
}

// The stored text, or none when the value is missing or is not text.
std::optional<std::string> StoredText(const std::string& section, const std::string& name) {
    auto value = Lookup(section, name);
    if (!value || value->type != RegistryType::string) {
        return std::nullopt;
    }
    std::string text = value->bytes;
    // Registry texts are stored with their closing zero. One such zero is taken off, so "mm" with
    // its zero compares equal to "mm"; a text stored without it is returned as it is.
    if (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

// Gives each test its own registry database, which exists before SetUp and until after TearDown.
// Creating a job loads the settings from it and stores defaults for missing values, so a second
// NewJob in a test plays the part of a program restart.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Key and profile name have to be set before the first job is created, because creating it
        // already reads and writes settings.
        SetRegistryKey("Pendrax");
        SetProfileName("Velto");
        UseInches = true;  // whatever a test before left: loading must set it
        DisableUndo = false;
        InstallUndoStackClearer(nullptr);
    }
    void TearDown() override {
        // The unit, the undo switch and the clearer are global, so they are put back for the tests
        // that run after this class.
        UseInches = false;
        DisableUndo = false;
        InstallUndoStackClearer(nullptr);
    }

    test::ScopedRegistryDatabase database_;
};

using Expected = std::variant<int32_t, const char*>;
// The kind of value held also picks the registry type that is checked: a number must be stored as
// a number, a text as text. A literal 0 becomes the int32_t, since an int passed on by reference
// no longer converts to a pointer.
struct StoredValue {
    const char* section;
    const char* name;
    Expected value;
};

// Every value of the settings table after the first start, with its default.
TEST_F(SettingsTest, FirstStartStoresEveryValueWithItsDefault) {
    // Loading from the empty database is enough to store the defaults; SaveSettings is not called
    // here.
    auto job = doctest::NewJob();
    const StoredValue table[] = {
        {"Options", "Units", "mm"},
        {"Options", "ImportUnits", "Inch"},
        {"Options", "MinVecScreen", 5},
        {"Options", "MinVecProd", 20},
        {"Options", "ConnectThreshold", 100},
        {"Options", "RejectThreshold", -100},
        {"Options", "LocatorPenPointer", 1},
        {"Options", "LocatorUsePenDown", 0},
        {"Options", "LocatorUseSelectPen", 1},
        {"Options", "LocatorCalibRadius", 3175},
        {"Options", "LocatorCheckRadius", 4233},
        {"Options", "LocatorUseZAxis", 0},
        {"Options", "LocatorZPosition", 0},
        {"Tools", "Count", 0},
        {"Options", "SetCurveDirection", 1},
        {"Options", "CurveDirectionClockwise", 0},
        {"Options", "InvertInsideDirection", 1},
        {"Options", "DisableUndo", 0},
        {"Options", "ShowRuler", 0},
        {"Production", "PlotterWidth", 800000},
        {"Production", "PlotterHeight", 1270000},
        {"Production", "PlotterName", "Torlek"},
        {"Production", "PlotterLanguage", 0},
        {"Production", "CameraX", 0},
        {"Production", "CameraY", 0},
        {"Production", "AfterLastTable", ""},
        {"Production", "AfterTable", ""},
        {"Production", "BeforeFirstTable", ""},
        {"Production", "BeforeTable", ""},
        {"Production", "FeedAfterLast", 1},
        {"Production", "ExtendedEnable", 0},
        {"Production", "ExtendedSearch", 1},
        {"Production", "SearchRadius", 0},
        {"ProdOptions", "Option0_Path", ""},
        {"ProdOptions", "Option9_Path", ""},
        {"Video", "RegistrationMode", 4},
        {"Production", "SheetFeedLength", 0},
        {"Production", "ParkPosX", 0},
        {"Production", "ParkPosY", 0},
    };
    for (const StoredValue& entry : table) {
        // A missing value or one of the wrong type comes back as none and fails the comparison,
        // also where the default is 0 or an empty text.
        if (std::holds_alternative<int32_t>(entry.value)) {
            EXPECT_EQ(StoredInt(entry.section, entry.name), std::get<int32_t>(entry.value))
                << entry.section << "\\" << entry.name;
        } else {
            EXPECT_EQ(StoredText(entry.section, entry.name),
                      std::string(std::get<const char*>(entry.value)))
                << entry.section << "\\" << entry.name;
        }
    }
    // SetUp left this true, so false shows that loading set it from the stored "mm".
    EXPECT_FALSE(UseInches);
    // Micrometres per inch, from the stored "Inch".
    EXPECT_DOUBLE_EQ(job->importUnit, 25400.0);
    // The stored tool count is 0, yet there are two tools: the default pen and the camera tool,
    // which goes last and is not counted.
    ASSERT_EQ(job->tools.size(), 2u);
    EXPECT_EQ(job->tools[0]->Name, "Pen");
    // The select-pen switch is on at first, so the camera layer starts with the pen.
    EXPECT_EQ(job->tools[1]->BeforeLayer, "SP 1;VS 100,100; AS 4,4;");
    EXPECT_EQ(job->LocatorUsePenDown, 0);
    EXPECT_EQ(job->LocatorUseSelectPen, 1);
    EXPECT_EQ(job->LocatorUseZAxis, 0);
    EXPECT_EQ(job->SetCurveDirection, 1);
    EXPECT_EQ(job->InvertInsideDirection, 1);
}

TEST_F(SettingsTest, UnitTextsReadByTheirFirstTwoLetters) {
    struct Case {
        const char* stored;
        bool inches;
        const char* savedBack;
    };
    // Two letters m in either case mean millimetres, and so do the shorter texts "m" and "". "Mx"
    // differs at its second letter and therefore means inches, as does "Zoll". Saving replaces
    // each spelling with "Inch" or "mm".
    const Case cases[] = {
        {"Inch", true, "Inch"},  {"in", true, "Inch"}, {"Zoll", true, "Inch"},
        {"Mx", true, "Inch"},    {"mm", false, "mm"},  {"MM", false, "mm"},
        {"mMeter", false, "mm"}, {"m", false, "mm"},   {"", false, "mm"},
    };
    for (const Case& c : cases) {
        // Stored before the job is created, because the text is read only then.
        Store("Options", "Units", Stored{RegistryType::string, std::string(c.stored) + '\0'});
        auto job = doctest::NewJob();
        EXPECT_EQ(UseInches, c.inches) << '"' << c.stored << '"';
        job->SaveSettings();
        EXPECT_EQ(StoredText("Options", "Units"), std::string(c.savedBack)) << c.stored;
    }
}

TEST_F(SettingsTest, ImportUnitsGiveTheScaleAndAreSavedBack) {
    Store("Options", "ImportUnits", Stored{RegistryType::string, std::string("mm") + '\0'});
    auto job = doctest::NewJob();
    // Micrometres per millimetre.
    EXPECT_DOUBLE_EQ(job->importUnit, 1000.0);
    job->SaveSettings();
    EXPECT_EQ(StoredText("Options", "ImportUnits"), "mm");

    // The store keeps the name of the unit and not the factor. A scale slightly off the inch is
    // saved as "Inch" and comes back as exactly 25400, so the 0.4 is lost.
    job->importUnit = 25400.4;
    job->SaveSettings();
    EXPECT_EQ(StoredText("Options", "ImportUnits"), "Inch");
    auto again = doctest::NewJob();
    EXPECT_DOUBLE_EQ(again->importUnit, 25400.0);
}

TEST_F(SettingsTest, ToolsSurviveARestartWithoutTheCameraTool) {
    {
        // The inner block destroys this job before the next one loads, so whatever the second job
        // knows came from the store.
        auto job = doctest::NewJob();
        job->tools.clear();
        job->tools.push_back(std::make_unique<Tool>("Knife", "KB;", "", "", ""));
        job->tools.push_back(std::make_unique<Tool>("Pen 2", "", "PA;", "", ""));
        job->tools.push_back(std::make_unique<Tool>("Creaser", "", "", "", ""));
        // Present in the list while saving, to show that it is left out of the stored tools.
        job->tools.push_back(CreateCameraTool());
        job->SaveSettings();
    }
    // Three of the four tools are stored. Loading adds a camera tool of its own, which brings the
    // list back to four; storing it too would add another one with every restart.
    EXPECT_EQ(StoredInt("Tools", "Count"), 3);
    auto job = doctest::NewJob();
    ASSERT_EQ(job->tools.size(), 4u);
    EXPECT_EQ(job->tools[0]->Name, "Knife");
    EXPECT_EQ(job->tools[0]->BeforeLayer, "KB;");
    EXPECT_EQ(job->tools[1]->Name, "Pen 2");
    EXPECT_EQ(job->tools[2]->Name, "Creaser");
    EXPECT_TRUE(job->tools[3]->IsCameraTool());
}

// The three locator switches are stored as they are, 1 meaning on, and read back the same.
TEST_F(SettingsTest, EachLocatorSwitchRoundTripsPlainly) {
    // Pairs the stored name with the field it belongs to, so one loop can set, save and reload
    // each switch.
    struct Switch {
        const char* name;
        uint8_t CorvaneData::*member;
    };
    const Switch switches[] = {
        {"LocatorUsePenDown", &CorvaneData::LocatorUsePenDown},
        {"LocatorUseSelectPen", &CorvaneData::LocatorUseSelectPen},
        {"LocatorUseZAxis", &CorvaneData::LocatorUseZAxis},
    };
    for (const Switch& s : switches) {
        // On comes first, so the round with 0 has to overwrite a stored 1 and cannot pass merely
        // because nothing was written.
        for (uint8_t on : {1, 0}) {
            {
                auto job = doctest::NewJob();
                (*job).*s.member = on;
                job->SaveSettings();
            }
            EXPECT_EQ(StoredInt("Options", s.name), on) << s.name;
            auto job = doctest::NewJob();
            EXPECT_EQ((*job).*s.member, on) << s.name;
        }
    }
    // A switch is on only when its value is 1.
    Store("Options", "LocatorUseSelectPen", Stored{RegistryType::dword, Dword(2)});
    // Loads the 2 stored just above.
    auto job = doctest::NewJob();
    EXPECT_EQ(job->LocatorUseSelectPen, 0);
    // With the switch off, the camera tool's text lacks the "SP 1;" it begins with after a first
    // start.
    EXPECT_EQ(job->tools.back()->BeforeLayer, "VS 100,100; AS 4,4;");
}

// The production program's calibration writes the camera offset while the editor runs; a
// save of the editor's settings must not put the old offset back.
TEST_F(SettingsTest, CameraOffsetIsWrittenOnlyWhenTheEditorChangedIt) {
    // Loads the offset as 0, 0; these are the values a later save compares with.
    auto job = doctest::NewJob();
    // Written past the job, as another program would do it. The job still holds 0, 0 and does not
    // notice.
    WriteRegistryInt(1234, "CameraX", "Production");
    WriteRegistryInt(-567, "CameraY", "Production");
    // The job's offset is the same as when it was loaded, so the save leaves both stored numbers
    // alone.
    job->SaveSettings();
    EXPECT_EQ(StoredInt("Production", "CameraX"), 1234);
    EXPECT_EQ(StoredInt("Production", "CameraY"), -567);

    // Changes only X. The two axes are judged separately, so Y keeps the -567 written from
    // outside.
    job->CameraX = 55;
    job->SaveSettings();
    EXPECT_EQ(StoredInt("Production", "CameraX"), 55);
    EXPECT_EQ(StoredInt("Production", "CameraY"), -567);

    // After the last save, 55 is the value to compare with. The job still holds 55, so nothing
    // counts as changed and 77 stays. A comparison with the 0 from the first load would write 55
    // back over it.
    WriteRegistryInt(77, "CameraX", "Production");
    job->SaveSettings();
    EXPECT_EQ(StoredInt("Production", "CameraX"), 77);
}

TEST_F(SettingsTest, SavedValuesComeBackAfterARestart) {
    {
        auto job = doctest::NewJob();
        // Each value set here differs from its default, so a setting that is not saved or not
        // loaded comes back as the default and fails below.
        UseInches = true;
        job->MinVecScreen = 7;
        job->MinVecProd = 33;
        job->ConnectThreshold = -250;
        job->RejectThreshold = 400;
        job->LocatorPenPointer = 6;
        job->LocatorCalibRadius = 2000;
        job->LocatorCheckRadius = 2500;
        job->LocatorZPosition = -1200;
        job->SetCurveDirection = 0;
        job->CurveDirectionClockwise = 1;
        job->InvertInsideDirection = 0;
        job->ShowRuler = 1;
        job->PlotterWidth = 1600000;
        job->PlotterHeight = 3000000;
        job->PlotterName = "Mill";
        // An id above 255, which has to survive saving and loading whole: 259 must come back and
        // select the same language.
        job->plotterLanguage.SelectLanguage(3 + 256);
        job->AfterLastTable = "PU0,0;";
        job->AfterTable = "AT;";
        job->BeforeFirstTable = "IN;";
        job->BeforeTable = "BT;";
        job->FeedAfterLast = 0;
        job->ExtendedEnable = 1;
        job->ExtendedSearch = 3;
        job->SearchRadius = 12000;
        // The first and the last of the option files, to cover both ends of the numbered names.
        job->optionFiles[0] = "/jobs/vinyl.opt";
        job->optionFiles[9] = "/jobs/board.opt";
        job->RegistrationMode = 2;
        job->SheetFeedLength = 500000;
        job->ParkPosX = 10;
        job->ParkPosY = -20;
        job->SaveSettings();
    }
    // Turned off in between, so that only loading can make it true again.
    UseInches = false;
    auto job = doctest::NewJob();
    EXPECT_TRUE(UseInches);
    EXPECT_EQ(job->MinVecScreen, 7);
    EXPECT_EQ(job->MinVecProd, 33);
    EXPECT_EQ(job->ConnectThreshold, -250);
    EXPECT_EQ(job->RejectThreshold, 400);
    EXPECT_EQ(job->LocatorPenPointer, 6);
    EXPECT_EQ(job->LocatorCalibRadius, 2000);
    EXPECT_EQ(job->LocatorCheckRadius, 2500);
    EXPECT_EQ(job->LocatorZPosition, -1200);
    EXPECT_EQ(job->SetCurveDirection, 0);
    EXPECT_EQ(job->CurveDirectionClockwise, 1);
    EXPECT_EQ(job->InvertInsideDirection, 0);
    EXPECT_EQ(job->ShowRuler, 1);
    EXPECT_EQ(job->PlotterWidth, 1600000);
    EXPECT_EQ(job->PlotterHeight, 3000000);
    EXPECT_EQ(job->PlotterName, "Mill");
    EXPECT_EQ(job->plotterLanguage.currentId(), 3 + 256);
    EXPECT_EQ(job->plotterLanguage.current()->Name, "Router");
    EXPECT_EQ(job->AfterLastTable, "PU0,0;");
    EXPECT_EQ(job->AfterTable, "AT;");
    EXPECT_EQ(job->BeforeFirstTable, "IN;");
    EXPECT_EQ(job->BeforeTable, "BT;");
    EXPECT_EQ(job->FeedAfterLast, 0);
    EXPECT_EQ(job->ExtendedEnable, 1);
    EXPECT_EQ(job->ExtendedSearch, 3);
    EXPECT_EQ(job->SearchRadius, 12000);
    EXPECT_EQ(job->optionFiles[0], "/jobs/vinyl.opt");
    EXPECT_EQ(job->optionFiles[9], "/jobs/board.opt");
    EXPECT_EQ(job->RegistrationMode, 2);
    EXPECT_EQ(job->SheetFeedLength, 500000);
    EXPECT_EQ(job->ParkPosX, 10);
    EXPECT_EQ(job->ParkPosY, -20);
    // The camera tool is not stored but built again on loading, and its text follows the stored
    // pen pointer of 6. With the default of 1 it begins with "SP 1;".
    EXPECT_EQ(job->tools.back()->BeforeLayer, "SP 6;VS 50;");
}

// A damaged value never stops the program: it reads as its default and is stored again so.
TEST_F(SettingsTest, DamagedValuesFallBackToTheirDefaults) {
    // Describes one damaged entry by its raw type and bytes, together with the field that loads it
    // and the default expected in both places.
    struct Damage {
        const char* section;
        const char* name;
        uint32_t type;
        std::string bytes;
        int32_t CorvaneData::*member;
        int32_t expected;
    };
    const std::string text = std::string("abc") + '\0';
    // The entries are damaged by type, by length or by range. The limits differ: ConnectThreshold
    // may be negative, and -250 survives in the test above, but INT32_MIN does not. ExtendedSearch
    // keeps a 3 and refuses a 9.
    const Damage damages[] = {
        {"Options", "MinVecScreen", RegistryType::string, text, &CorvaneData::MinVecScreen, 5},
        {"Options", "MinVecProd", RegistryType::dword, Dword(0), &CorvaneData::MinVecProd, 20},
        {"Options", "ConnectThreshold", RegistryType::dword, Dword(INT32_MIN),
         &CorvaneData::ConnectThreshold, 100},
        {"Options", "LocatorCalibRadius", RegistryType::binary, std::string("\x01\x02", 2),
         &CorvaneData::LocatorCalibRadius, 3175},
        {"Options", "LocatorCheckRadius", RegistryType::dword, Dword(-4),
         &CorvaneData::LocatorCheckRadius, 4233},
        {"Production", "PlotterWidth", RegistryType::dword, Dword(0), &CorvaneData::PlotterWidth,
         800000},
        {"Production", "ExtendedSearch", RegistryType::dword, Dword(9),
         &CorvaneData::ExtendedSearch, 1},
        {"Production", "SearchRadius", RegistryType::dword, Dword(-1), &CorvaneData::SearchRadius,
         0},
        {"Video", "RegistrationMode", RegistryType::dword, Dword(17),
         &CorvaneData::RegistrationMode, 4},
        {"Production", "CameraX", RegistryType::string, text, &CorvaneData::CameraX, 0},
    };
    // All damage is in place before the one job is created, so a bad value must not keep the
    // others from being read.
    for (const Damage& d : damages) {
        Store(d.section, d.name, Stored{d.type, d.bytes});
    }
    Store("Tools", "Count", Stored{RegistryType::dword, Dword(-3)});
    auto job = doctest::NewJob();
    for (const Damage& d : damages) {
        EXPECT_EQ((*job).*d.member, d.expected) << d.name;
        // No save was called, so the repaired value was written back by loading itself.
        EXPECT_EQ(StoredInt(d.section, d.name), d.expected) << d.name;
    }
    // A negative count is treated as no stored tools: the default pen and the camera tool appear,
    // and the count is stored as 0.
    ASSERT_EQ(job->tools.size(), 2u);
    EXPECT_EQ(job->tools[0]->Name, "Pen");
    EXPECT_EQ(StoredInt("Tools", "Count"), 0);
}

// Kept outside the test so that the clearer, a lambda without captures, can reach it.
int clearedStacks = 0;

TEST_F(SettingsTest, DisabledUndoEmptiesTheUndoStackAtStart) {
    // Reset here because the variable outlives the test and would carry its count into a repeated
    // run.
    clearedStacks = 0;
    InstallUndoStackClearer([] { ++clearedStacks; });
    {
        auto job = doctest::NewJob();
        EXPECT_FALSE(DisableUndo);
        EXPECT_EQ(clearedStacks, 0);
        // Switching undo off and saving only records the choice. The stack is not cleared at this
        // point, as the total of one at the end shows.
        DisableUndo = true;
        job->SaveSettings();
    }
    EXPECT_EQ(StoredInt("Options", "DisableUndo"), 1);
    // Turned back so that the load below has to set it from the store; that load is also what
    // calls the clearer.
    DisableUndo = false;
    auto job = doctest::NewJob();
    EXPECT_TRUE(DisableUndo);
    EXPECT_EQ(clearedStacks, 1);
}

// A value written at once that cannot be written raises the framework's error to the caller.
TEST_F(SettingsTest, UnwritableStoreRaisesFromSave) {
    // Created while the store still works, because loading writes defaults and would fail too
    // early otherwise.
    auto job = doctest::NewJob();
    // Takes the place of the test's own database until the end of this block.
    test::ScopedRegistryDatabase unusable(test::UnusableRegistryPath(database_.folder()));
    bool raised = false;
    // The error is thrown as a pointer that its catcher must release with Delete. That is why it
    // is caught by hand and noted in a flag; EXPECT_THROW would catch the pointer without
    // releasing the object.
    try {
        job->SaveSettings();
    } catch (CNotSupportedException* e) {
        e->Delete();
        raised = true;
    }
    EXPECT_TRUE(raised);
}

}  // namespace
