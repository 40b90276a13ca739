/*
 * Checks how tools are created, copied and kept in the registry, one by one through Tool and as a
 * list through LoadToolsFromRegistry and SaveToolsToRegistry. Tools share one key, where a Count
 * value goes with values named by number, such as Tool4_Name. The Store helpers plant values there
 * and the Lookup helpers read them back, both bypassing the code under test, so a matching mistake
 * in saving and loading cannot hide. Loading also writes: values it finds missing are stored with
 * defaults, which is why several tests count the stored names before and after.
 */
#include "common/plotter/Tool.h"

#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/plotter/ToolList.h"
#include "platform/registry/RegistryKey.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

const std::string kToolsKey = "SoftWare\\Pendrax\\Velto\\Tools";

// Gathers a tool's numbers so that one comparison covers them all. The vectors are positional, so
// the constants below must list their values in the order SettingsOf uses.
struct Settings {
    std::vector<int32_t> flags;     // UseSP ... UseLF
    std::vector<int32_t> defaults;  // DefaultSP ... DefaultLF
    bool operator==(const Settings&) const = default;
};

// googletest prints through this operator when a comparison fails, flags in the first braces and
// defaults in the second.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    for (const auto* list : {&s.flags, &s.defaults}) {
        out << "{";
        for (int32_t v : *list) {
            out << " " << v;
        }
        out << " }";
    }
    return out;
}

Settings SettingsOf(const Tool& t) {
    return {{t.UseSP, t.UseVS, t.UseVS2, t.UseAS, t.UseAS2, t.UseFS, t.UseZP, t.UsePW, t.UseLL,
             t.UseML, t.UseLF},
            {t.DefaultSP, t.DefaultVS, t.DefaultVS2, t.DefaultAS, t.DefaultAS2, t.DefaultFS,
             t.DefaultZP1, t.DefaultZP2, t.DefaultPW1, t.DefaultPW2, t.DefaultPW3, t.DefaultPW4,
             t.DefaultLL, t.DefaultML, t.DefaultLF}};
}

// What the constructor sets, whatever texts it is given. It differs from kNameOnly, which holds
// the fallbacks for loading: DefaultVS is 500 here but 0 there.
const Settings kNewTool = {{1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0},
                           {1, 500, 1000, 2, 4, 500, 1000, 200, 10, 10, 10, 10, 0, 0, 0}};
// Differs from kNewTool in having every flag off, DefaultVS at 1000 instead of 500 and DefaultAS
// at 4 instead of 2.
const Settings kCameraTool = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {1, 1000, 1000, 4, 4, 500, 1000, 200, 10, 10, 10, 10, 0, 0, 0}};
// What a stored tool that has only its name reads as.
const Settings kNameOnly = {{1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0},
                            {0, 0, 0, 0, 0, 0, 1000, 200, 0, 0, 0, 0, 0, 0, 0}};

// The separators show which field a text landed in: "Unchanged|x|||" has a name and a BeforeLayer
// and three empty texts.
std::string Texts(const Tool& t) {
    return t.Name + "|" + t.BeforeLayer + "|" + t.AfterLayer + "|" + t.BeforeCurve + "|" +
           t.AfterCurve;
}

// A failed ASSERT leaves only this helper, not the calling test, which runs on with the failure
// recorded.
void StoreString(const std::string& name, const std::string& value) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, kToolsKey, key),
              RegistryStatus::success);
    // The size includes the terminating null, as registry strings are stored with it.
    ASSERT_EQ(key.SetValue(name, RegistryType::string, value.c_str(),
                           static_cast<uint32_t>(value.size() + 1)),
              RegistryStatus::success);
}

void StoreInt(const std::string& name, int32_t value) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, kToolsKey, key),
              RegistryStatus::success);
    ASSERT_EQ(key.SetValue(name, RegistryType::dword, &value, 4), RegistryStatus::success);
}

struct Stored {
    uint32_t type = 0;
    std::string bytes;
};

// Reads a value as raw bytes with its type, so the typed lookups can check both. Gives nothing if
// the key or the value is missing, which lets a test tell "not stored" from "stored as 0".
std::optional<Stored> Lookup(const std::string& name) {
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, kToolsKey, key) != RegistryStatus::success) {
        return std::nullopt;
    }
    Stored stored;
    uint32_t size = 0;
    // Without a buffer the query reports just the type and the size; the second call then fills a
    // buffer of that size.
    if (key.QueryValue(name, &stored.type, nullptr, &size) != RegistryStatus::success) {
        return std::nullopt;
    }
    stored.bytes.resize(size);
    key.QueryValue(name, nullptr, stored.bytes.data(), &size);
    return stored;
}

// A value of another type or length counts as absent, so a number stored as text fails the
// comparison instead of being misread.
std::optional<int32_t> LookupInt(const std::string& name) {
    auto stored = Lookup(name);
    if (!stored || stored->type != RegistryType::dword || stored->bytes.size() != 4) {
        return std::nullopt;
    }
    int32_t value = 0;
    std::memcpy(&value, stored->bytes.data(), 4);
    return value;
}

std::optional<std::string> LookupString(const std::string& name) {
    auto stored = Lookup(name);
    if (!stored || stored->type != RegistryType::string) {
        return std::nullopt;
    }
    // Going through c_str() stops at the first null and so drops the stored terminator, which
    // would make the comparison with plain text fail.
    return std::string(stored->bytes.c_str());
}

// Counts up the index until the enumeration stops succeeding. A missing key gives an empty list,
// the same as a key without values.
std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, kToolsKey, key) != RegistryStatus::success) {
        return names;
    }
    std::string name;
    for (uint32_t i = 0; key.EnumValue(i, name) == RegistryStatus::success; ++i) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> NamesOf(const ToolList& tools) {
    std::vector<std::string> names;
    for (const auto& tool : tools) {
        names.push_back(tool->Name);
    }
    return names;
}

// Gives each test a registry database of its own, since googletest builds a new fixture object per
// test. Nothing stored by one test is seen by the next.
class ToolTest : public testing::Test {
protected:
    void SetUp() override {
        // These two names must match the middle parts of kToolsKey; otherwise the helpers and the
        // tool code would work on different keys.
        SetRegistryKey("Pendrax");
        SetProfileName("Velto");
    }

    test::ScopedRegistryDatabase database_;
};

TEST_F(ToolTest, NewToolAndCameraToolStartWithTheirOwnValues) {
    Tool knife("Knife", "SP1;", "PU;", "BC;", "AC;");
    EXPECT_EQ(Texts(knife), "Knife|SP1;|PU;|BC;|AC;");
    EXPECT_EQ(SettingsOf(knife), kNewTool);

    auto camera = CreateCameraTool();
    EXPECT_EQ(Texts(*camera), "Velto Camera||||");
    EXPECT_EQ(SettingsOf(*camera), kCameraTool);
    EXPECT_TRUE(camera->IsCameraTool());
}

TEST_F(ToolTest, CameraToolIsKnownByItsNameInAnyLetterCase) {
    for (const char* name : {"Velto Camera", "velto camera", "VELTO CAMERA"}) {
        EXPECT_TRUE(Tool(name, "", "", "", "").IsCameraTool()) << name;
    }
    // The whole name has to match: one trailing blank is enough to make it an ordinary tool.
    for (const char* name : {"Velto Camera ", "Velto", "Pen", ""}) {
        EXPECT_FALSE(Tool(name, "", "", "", "").IsCameraTool()) << name;
    }
}

TEST_F(ToolTest, CloneIsASeparateCopy) {
    Tool laser("Laser", "LB;", "", "", "");
    laser.UseLL = 1;
    laser.DefaultLL = 37500;
    auto copy = laser.Clone();
    EXPECT_EQ(Texts(*copy), Texts(laser));
    EXPECT_EQ(SettingsOf(*copy), SettingsOf(laser));
    // Changing a text and a number in the copy shows that neither is shared with the original.
    copy->Name = "Other";
    copy->DefaultLL = 1;
    EXPECT_EQ(laser.Name, "Laser");
    EXPECT_EQ(laser.DefaultLL, 37500);
}

TEST_F(ToolTest, SavedToolLoadsBackWithEveryField) {
    Tool router("Router", "VS 20;", "PU;", "ZP 1;", "ZP 0;");
    // The values set here differ from those of a new tool, so a field that was not saved or not
    // loaded would show up as its default in the last comparison.
    router.UseVS2 = 1;
    router.UseZP = 1;
    router.UseFS = 0;
    router.DefaultSP = 3;
    router.DefaultAS = 18000;
    router.DefaultZP1 = 1500;
    router.DefaultPW4 = 7;
    router.DefaultLF = 2000;
    router.SaveToRegistry(4);

    EXPECT_EQ(LookupString("Tool4_Name"), "Router");
    EXPECT_EQ(LookupString("Tool4_AfterCurve"), "ZP 0;");
    EXPECT_EQ(LookupInt("Tool4_UseVS2"), 1);
    EXPECT_EQ(LookupInt("Tool4_UseFS"), 0);
    EXPECT_EQ(LookupInt("Tool4_DefaultAS"), 18000);
    for (const char* unused :
         {"Tool4_UseEL", "Tool4_UseEG", "Tool4_DefaultEL", "Tool4_DefaultEG"}) {
        EXPECT_EQ(LookupInt(unused), 0) << unused;
    }
    // Five texts, 11 flags, 15 defaults and the four unused numbers checked above make 35 values
    // for one tool.
    EXPECT_EQ(StoredNames().size(), 5u + 11u + 15u + 4u);

    Tool loaded("", "", "", "", "");
    ASSERT_TRUE(loaded.LoadFromRegistry(4));
    EXPECT_EQ(Texts(loaded), Texts(router));
    EXPECT_EQ(SettingsOf(loaded), SettingsOf(router));
}

TEST_F(ToolTest, StoredToolLackingValuesReadsTheReadersDefaultsAndStoresThem) {
    StoreString("Tool0_Name", "Knife");
    StoreInt("Tool0_UseSP", 5);  // any value other than 0 is set
    Tool knife("", "", "", "", "");
    ASSERT_TRUE(knife.LoadFromRegistry(0));
    // UseSP was stored as 5 but is 1 in the tool: loading turns any nonzero flag into 1 and leaves
    // the stored number alone.
    EXPECT_EQ(SettingsOf(knife), kNameOnly);
    EXPECT_EQ(LookupInt("Tool0_UseSP"), 5) << "read, not rewritten";
    EXPECT_EQ(LookupInt("Tool0_DefaultZP2"), 200);
    // The fallback written back is the loader's 0, not the 500 that a new tool starts with.
    EXPECT_EQ(LookupInt("Tool0_DefaultVS"), 0);
    EXPECT_EQ(LookupString("Tool0_BeforeLayer"), "");
}

// A failed load leaves the Tool object as it was but still changes the registry.
TEST_F(ToolTest, ToolWithoutANameDoesNotLoad) {
    StoreString("Tool1_Name", "");
    // This number does not survive the failed load: 777 goes in, and 0 is found at the end.
    StoreInt("Tool1_DefaultFS", 777);
    Tool tool("Unchanged", "x", "", "", "");
    EXPECT_FALSE(tool.LoadFromRegistry(1));
    EXPECT_FALSE(tool.LoadFromRegistry(2));  // nothing stored at all
    EXPECT_EQ(Texts(tool), "Unchanged|x|||");
    EXPECT_EQ(SettingsOf(tool), kNewTool);
    // Every value of the tool number was set up before the name was read: those never read
    // are stored with their defaults.
    EXPECT_EQ(LookupInt("Tool1_DefaultFS"), 0);
    EXPECT_EQ(LookupString("Tool2_Name"), "");
    EXPECT_EQ(LookupInt("Tool2_UsePW"), 1);
}

TEST_F(ToolTest, WithoutStoredToolsTheListHoldsPen) {
    // With nothing stored the list falls back to a single Pen with a new tool's settings, so the
    // caller still gets a tool.
    ToolList tools = LoadToolsFromRegistry();
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(Texts(*tools[0]), "Pen||||");
    EXPECT_EQ(SettingsOf(*tools[0]), kNewTool);
    EXPECT_EQ(LookupInt("Count"), 0) << "the missing count is stored";

    // A count of 0 wins over tools left from earlier saves.
    StoreString("Tool0_Name", "Knife");
    EXPECT_EQ(NamesOf(LoadToolsFromRegistry()), std::vector<std::string>{"Pen"});
}

TEST_F(ToolTest, ToolsWithoutANameAreSkippedAndTheRestKeepTheirOrder) {
    // Covers the numbers 0 to 3. Number 1 has an empty name and number 2 has none, and both are
    // passed over without ending the load.
    StoreInt("Count", 4);
    StoreString("Tool0_Name", "Knife");
    StoreString("Tool1_Name", "");
    StoreInt("Tool2_DefaultSP", 4);  // values, but no name
    StoreString("Tool3_Name", "Laser");
    StoreInt("Tool3_DefaultLL", 50000);

    ToolList tools = LoadToolsFromRegistry();
    EXPECT_EQ(NamesOf(tools), (std::vector<std::string>{"Knife", "Laser"}));
    // Laser was stored as number 3 but sits at index 1, so a place in the list does not tell the
    // stored number.
    EXPECT_EQ(tools[1]->DefaultLL, 50000);
}

TEST_F(ToolTest, SavingStoresAllButTheCameraToolAndLeavesOlderValuesInPlace) {
    // An earlier save of four tools.
    StoreInt("Count", 4);
    StoreString("Tool2_Name", "Old Pen");
    StoreString("Tool3_Name", "Old Laser");

    ToolList tools;
    tools.push_back(std::make_unique<Tool>("Knife", "SP1;", "", "", ""));
    tools.push_back(std::make_unique<Tool>("Laser", "", "", "", ""));
    tools.push_back(CreateCameraTool());
    SaveToolsToRegistry(tools);

    // Three tools less the camera tool. The saved ones are numbered from 0 without gaps.
    EXPECT_EQ(LookupInt("Count"), 2);
    EXPECT_EQ(LookupString("Tool0_Name"), "Knife");
    EXPECT_EQ(LookupString("Tool1_Name"), "Laser");
    EXPECT_EQ(LookupInt("Tool1_DefaultEG"), 0);
    EXPECT_EQ(LookupString("Tool2_Name"), "Old Pen") << "left in place";
    EXPECT_EQ(LookupString("Tool3_Name"), "Old Laser");

    // The old tools 2 and 3 are still stored under their names, but the count of 2 keeps them out.
    EXPECT_EQ(NamesOf(LoadToolsFromRegistry()), (std::vector<std::string>{"Knife", "Laser"}));

    // A list holding only the camera tool stores no tool, and never a negative count.
    ToolList cameraOnly;
    cameraOnly.push_back(CreateCameraTool());
    SaveToolsToRegistry(cameraOnly);
    EXPECT_EQ(LookupInt("Count"), 0);
    SaveToolsToRegistry(ToolList());
    EXPECT_EQ(LookupInt("Count"), 0);
}

TEST_F(ToolTest, DamagedCountLoadsOnlyTheStoredTools) {
    StoreInt("Count", 2000000000);
    StoreString("Tool0_Name", "Knife");
    // Two values so far, Count and Tool0_Name. Loading a tool deals with 5 + 11 + 15 = 31 values;
    // the name is already there, so 30 are added.
    const size_t valuesBefore = StoredNames().size();
    // A loop over the stored count would not end within the test's time limit.
    EXPECT_EQ(NamesOf(LoadToolsFromRegistry()), std::vector<std::string>{"Knife"});
    EXPECT_EQ(StoredNames().size(), valuesBefore + 30u) << "only tool 0's missing values";
}

TEST_F(ToolTest, DamagedCountsLoadOnlyStoredToolsAndWriteNothingElse) {
    // Fuzz regression tool_list/stray-name-damaged-count: a stray name far beyond the count
    // once let any count through, and every tool number below it stored its defaults.
    StoreInt("Count", 15655);
    StoreString("Tool0_Name", "Knife");
    StoreString("Tool429496729_Name", "Stray");
    StoreString("Tool07_Name", "Zero");  // "%d" writes no leading zero: nothing reads this
    const size_t valuesBefore = StoredNames().size();
    // Of the numbers below 15655 only 0 has a name. The stray one lies beyond the count, so it is
    // not loaded either.
    EXPECT_EQ(NamesOf(LoadToolsFromRegistry()), std::vector<std::string>{"Knife"});
    EXPECT_EQ(StoredNames().size(), valuesBefore + 30u) << "only tool 0's missing values";

    // A negative count differs from 0: the list stays empty, without the Pen, even though Knife is
    // still stored, and no value is added.
    for (int32_t count : {-1, std::numeric_limits<int32_t>::min()}) {
        StoreInt("Count", count);
        const size_t before = StoredNames().size();
        EXPECT_TRUE(LoadToolsFromRegistry().empty()) << count;
        EXPECT_EQ(StoredNames().size(), before) << count;
    }
}

}  // namespace
