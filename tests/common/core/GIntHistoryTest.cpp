/*
 * Drives the recent-value lists of GIntHistory and GCoordinateHistory against a registry store
 * that belongs to the test. Helpers write and read the raw values directly, so a test can prepare
 * a history, let an object load it, change it with Add, and then see what the destructor wrote.
 * The inner scopes matter: a changed list reaches the store only when its object is destroyed.
 * Further tests cover the combo box display and damaged counts.
 */
#include "common/core/GIntHistory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/GCoordinateHistory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Controls.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

const std::string kHistoryKey = "SoftWare\\Pendrax\\Velto\\History";

// A failed ASSERT leaves only this helper, not the calling test, which then goes on without the
// value.
void StoreInt(const std::string& name, int32_t value) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, kHistoryKey, key),
              RegistryStatus::success);
    ASSERT_EQ(key.SetValue(name, RegistryType::dword, &value, 4), RegistryStatus::success);
}

// Stores N_Count and the entries N_0, N_1, ...
void StoreHistory(const std::string& name, const std::vector<int32_t>& entries) {
    StoreInt(name + "_Count", static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        StoreInt(name + "_" + std::to_string(i), entries[i]);
    }
}

// A value read straight from the store, behind the settings classes' back.
std::optional<int32_t> Lookup(const std::string& name) {
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, kHistoryKey, key) != RegistryStatus::success) {
        return std::nullopt;
    }
    int32_t value = 0;
    uint32_t size = sizeof value;
    if (key.QueryValue(name, nullptr, &value, &size) != RegistryStatus::success) {
        return std::nullopt;
    }
    return value;
}

// The stored count and the entries it covers.
std::vector<int32_t> StoredHistory(const std::string& name) {
    std::vector<int32_t> entries;
    // Without a stored count the loop does not run and the result is empty. An entry missing below
    // the count appears as -1, so the comparison in the test fails visibly.
    int32_t count = Lookup(name + "_Count").value_or(-1);
    for (int32_t i = 0; i < count; ++i) {
        entries.push_back(Lookup(name + "_" + std::to_string(i)).value_or(-1));
    }
    return entries;
}

uint32_t ValueCount() {
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, kHistoryKey, key) != RegistryStatus::success) {
        return 0;
    }
    std::string name;
    // Serves as both the enumeration index and the result: the first index that yields no value
    // equals the number of values.
    uint32_t count = 0;
    while (key.EnumValue(count, name) == RegistryStatus::success) {
        ++count;
    }
    return count;
}

// The names set here have to lead to the same key as kHistoryKey, or the helpers and the history
// objects would look in different places. UseInches is global, so it is reset on both sides of a
// test.
class GIntHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        SetRegistryKey("Pendrax");
        SetProfileName("Velto");
        UseInches = false;
    }
    void TearDown() override { UseInches = false; }

    test::ScopedRegistryDatabase database_;
};

TEST_F(GIntHistoryTest, AddPutsTheValueFirstAndDropsTheOlderEqualEntry) {
    struct Case {
        std::vector<int32_t> before;
        int32_t added;
        std::vector<int32_t> after;
    };
    for (const Case& c : std::vector<Case>{
             {{3, 5, 7}, 5, {5, 3, 7}},
             {{3, 5, 7}, 7, {7, 3, 5}},
             {{3, 5, 7}, 9, {9, 3, 5, 7}},
             {{3, 5}, 3, {3, 5}},
             {{}, 4, {4}},
         }) {
        // The empty name keeps this object away from the store, so no case sees entries from the
        // one before it.
        GIntHistory history("", "History", 9);
        // Add puts each value first, so the wanted order is fed in from its end: 7, 5, 3 gives {3,
        // 5, 7}.
        for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) {
            history.Add(*it);
        }
        ASSERT_EQ(history.GetValues(), c.before);
        history.Add(c.added);
        EXPECT_EQ(history.GetValues(), c.after) << "adding " << c.added;
        EXPECT_EQ(history.GetFirst(), c.after.front());
    }
}

TEST_F(GIntHistoryTest, ChangedHistoryIsWrittenBackWhenDestroyed) {
    StoreHistory("OffsetX", {3, 5, 7});
    {
        GCoordinateHistory history("OffsetX", "History", 9);
        EXPECT_EQ(history.GetValues(), (std::vector<int32_t>{3, 5, 7}));
        history.Add(5);
        EXPECT_EQ(StoredHistory("OffsetX"), (std::vector<int32_t>{3, 5, 7})) << "not yet";
    }
    EXPECT_EQ(StoredHistory("OffsetX"), (std::vector<int32_t>{5, 3, 7}));
}

TEST_F(GIntHistoryTest, UnchangedHistoryIsNotWritten) {
    // Stored with a duplicate: a save would write the count 2.
    StoreHistory("Width", {3, 3, 5});
    {
        GCoordinateHistory history("Width", "History", 9);
        EXPECT_EQ(history.GetValues(), (std::vector<int32_t>{3, 5}));
        // Adding the value that is already first does not count as a change, so the destructor
        // leaves the store alone and the count stays 3.
        history.Add(3);  // already first
    }
    EXPECT_EQ(Lookup("Width_Count"), 3);
}

TEST_F(GIntHistoryTest, SaveWritesAtMostMaxCountAndLeavesOlderEntriesInPlace) {
    StoreHistory("Height", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    {
        GCoordinateHistory history("Height", "History", 9);
        // The limit of 9 does not apply to loading: all 11 entries are read.
        EXPECT_EQ(history.GetValues().size(), 11u);
        history.Add(12);
        EXPECT_EQ(history.GetValues().size(), 12u) << "grows while the program runs";
    }
    // Twelve values are held but only the first nine are written, to indexes 0 to 8, with a count
    // of 9. Indexes 9 and 10 are neither overwritten nor deleted.
    EXPECT_EQ(StoredHistory("Height"), (std::vector<int32_t>{12, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Lookup("Height_9"), 10) << "left from the earlier save";
    EXPECT_EQ(Lookup("Height_10"), 11);

    {
        // A limit of -1 means no limit: the nine counted entries are loaded, 99 makes ten, and all
        // ten are covered by the new count.
        GIntHistory unlimited("Height", "History", -1);
        unlimited.Add(99);
    }
    EXPECT_EQ(Lookup("Height_Count"), 10);
}

TEST_F(GIntHistoryTest, StoredDuplicatesLoadOnce) {
    StoreHistory("OffsetY", {4, 4, 9});
    GCoordinateHistory history("OffsetY", "History", 9);
    EXPECT_EQ(history.GetValues(), (std::vector<int32_t>{4, 9}));
}

TEST_F(GIntHistoryTest, WithoutStoredValuesTheCountIsCreatedAndTheComboEmptied) {
    GIntHistory history("OffsetX", "History", 9);
    // The object is still alive here, so the zero count was stored by constructing it and not by
    // the destructor.
    EXPECT_EQ(Lookup("OffsetX_Count"), 0);
    EXPECT_TRUE(history.GetValues().empty());
    EXPECT_EQ(history.GetFirst(), 0);

    auto state = std::make_shared<ui::WindowState>();
    state->kind = ui::ControlKind::ComboBox;
    CComboBox combo;
    combo.Attach(state);
    // A selected entry is put in first, to show that filling from an empty history clears both the
    // old text and the selection.
    combo.SetCurSel(combo.AddString("stale"));
    EXPECT_EQ(history.FillComboBox(&combo), 0);
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(history.FillComboBox(nullptr), 0);
}

TEST_F(GIntHistoryTest, ComboShowsTheValuesAsLengthsMostRecentFirst) {
    // The stored integers are thousandths of a millimetre: 25400 is shown as 25.400 mm, or as
    // 1.0000 in.
    StoreHistory("OffsetX", {25400, 1500, -2000});
    GCoordinateHistory history("OffsetX", "History", 9);
    auto state = std::make_shared<ui::WindowState>();
    state->kind = ui::ControlKind::ComboBox;
    CComboBox combo;
    combo.Attach(state);

    EXPECT_EQ(history.FillComboBox(&combo), 3);
    EXPECT_EQ(combo.GetLBText(0), " 25.400 mm");
    EXPECT_EQ(combo.GetLBText(1), "  1.500 mm");
    EXPECT_EQ(combo.GetLBText(2), " -2.000 mm");
    EXPECT_EQ(combo.GetCurSel(), 0);

    UseInches = true;
    // The unit is applied at each fill, so the same history gives new texts. The first entry
    // changing also shows that the old list is replaced and not added to.
    EXPECT_EQ(history.FillComboBox(&combo), 3);
    EXPECT_EQ(combo.GetLBText(0), "  1.0000 in");
}

TEST_F(GIntHistoryTest, EmptyNameNeitherReadsNorWrites) {
    StoreHistory("", {1, 2});  // "_Count", "_0", "_1"
    const uint32_t before = ValueCount();
    {
        GIntHistory history("", "History", 9);
        EXPECT_TRUE(history.GetValues().empty());
        history.Add(8);
    }
    EXPECT_EQ(ValueCount(), before);
    EXPECT_EQ(Lookup("_0"), 1);
}

TEST_F(GIntHistoryTest, DamagedCountReadsOnlyTheStoredEntries) {
    StoreHistory("OffsetX", {6, 7});
    StoreInt("OffsetX_Count", 2000000000);
    {
        // A loop over the stored count would not end within the test's time limit.
        GCoordinateHistory history("OffsetX", "History", 9);
        EXPECT_EQ(history.GetValues(), (std::vector<int32_t>{6, 7}));
    }
    EXPECT_EQ(ValueCount(), 3u) << "no values made up";

    // A count beyond the stored entries still reads the gaps below the last one as 0.
    StoreInt("OffsetX_Count", 4);
    // Index 3 is now the last stored entry below the count of 4, and index 2 was never stored. It
    // is read as 0 instead of being skipped, so 9 keeps its place.
    StoreInt("OffsetX_3", 9);
    GCoordinateHistory gaps("OffsetX", "History", 9);
    EXPECT_EQ(gaps.GetValues(), (std::vector<int32_t>{6, 7, 0, 9}));
}

TEST_F(GIntHistoryTest, DamagedCountsReadOnlyStoredEntriesAndWriteNothing) {
    // Fuzz regressions int_history/count-int32-min and int_history/stray-name-raw-count.
    const struct {
        const char* what;
        // Bytes are given lowest first: {0x27, 0x3d} is 0x27 + 0x3d * 256 = 15655, and a final
        // 0x80 in four bytes sets the sign bit.
        std::vector<uint8_t> count;  // the stored count's bytes
        const char* stray;           // a value name beside the entries, or none
        std::vector<int32_t> loaded;
    } cases[] = {
        {"a count of -2^31", {0x00, 0x00, 0x00, 0x80}, nullptr, {}},
        {"a negative count", {0xff, 0xff, 0xff, 0xff}, nullptr, {}},
        // Two raw bytes read as 15655, and an entry far beyond the count.
        {"a stray entry beyond the count", {0x27, 0x3d}, "OffsetX_429496729", {6, 7}},
        // "%d" never writes a leading zero: no reader asks for this name.
        {"an index with a leading zero", {0x03, 0x00, 0x00, 0x00}, "OffsetX_02", {6, 7}},
    };
    for (const auto& c : cases) {
        // Each case gets a store of its own inside the fixture's one, so a stray value from one
        // case cannot affect the next.
        test::ScopedRegistryDatabase database;
        StoreHistory("OffsetX", {6, 7});
        RegistryKey key;
        ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, kHistoryKey, key),
                  RegistryStatus::success);
        // Replaces the count of 2 that StoreHistory wrote. StoreInt would not do, since it always
        // writes four bytes.
        ASSERT_EQ(key.SetValue("OffsetX_Count", RegistryType::binary, c.count.data(),
                               static_cast<uint32_t>(c.count.size())),
                  RegistryStatus::success);
        if (c.stray != nullptr) {
            StoreInt(c.stray, 1);
        }
        // Taken after the stray value is stored, so that only values added by loading or
        // destroying the history would change the number.
        const uint32_t before = ValueCount();
        {
            GCoordinateHistory history("OffsetX", "History", 9);
            EXPECT_EQ(history.GetValues(), c.loaded) << c.what;
        }
        EXPECT_EQ(ValueCount(), before) << c.what << ": no values made up";
    }
}

}  // namespace
