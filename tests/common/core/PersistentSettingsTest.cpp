/*
 * Follows PersistentInt and PersistentString through their whole life: constructed with a default,
 * read from the registry store, set, and written back. Each test prepares raw stored values, lets
 * the objects live in an inner scope, and looks at the store after their destruction. What decides
 * the outcome is whether a value was read, set or already saved, because the destructor writes a
 * value unless it was successfully read or saved and then left alone. The last test repeats this
 * with a store that cannot be used.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/RegistrySettings.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Exceptions.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/platform/registry/StoredValues.h"

namespace {

using namespace std::string_literals;

using test::Dword;
using test::KeyOf;
using test::Lookup;
using test::Store;
using test::Stored;

// Both names are set before any setting is used, because they decide the product key under which
// the sections lie.
class PersistentSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        SetRegistryKey("Pendrax");
        SetProfileName("Velto");
    }

    test::ScopedRegistryDatabase database_;
};

TEST_F(PersistentSettingsTest, MissingIntReadsAsDefaultAndIsStoredWhenDestroyed) {
    {
        PersistentInt setting(5, "MinVecScreen", "Options");
        int32_t copy = 0;
        // The value is both returned and copied to the pointer. Other tests call GetValue without
        // an argument, so the copy is optional.
        EXPECT_EQ(setting.GetValue(&copy), 5);
        EXPECT_EQ(copy, 5);
        // Falling back to the default does not store it at once: that is left to the destructor.
        EXPECT_EQ(Lookup("Options", "MinVecScreen"), std::nullopt) << "nothing written yet";
    }
    EXPECT_EQ(Lookup("Options", "MinVecScreen"), (Stored{RegistryType::dword, Dword(5)}));
}

TEST_F(PersistentSettingsTest, IntReadsTheStoredBytesWhateverTheirType) {
    // The stored bytes are laid over the default, lowest byte first. For the short text, 61 62 00
    // replaces the three low bytes of 0x01020304 and the top byte 01 stays, which gives
    // 0x01006261.
    struct Case {
        std::string what;
        Stored stored;
        int32_t defaultValue;
        int32_t read;
        Stored afterwards;
    };
    // The s suffix keeps the NUL, so this is six bytes, more than an int holds. The read fails and
    // the destructor then replaces the text with the default.
    const Stored hello{RegistryType::string, "hello\0"s};
    const Stored fourBytes{RegistryType::binary, "\x01\x02\x03\x04"s};
    // Zero bytes are a successful read that changes nothing: the default is returned, and the
    // stored value is left as it is.
    const Stored empty{RegistryType::binary, ""};
    for (const Case& c : std::vector<Case>{
             {"number", {RegistryType::dword, Dword(42)}, 9, 42, {RegistryType::dword, Dword(42)}},
             {"negative",
              {RegistryType::dword, Dword(-7)},
              9,
              -7,
              {RegistryType::dword, Dword(-7)}},
             {"4 bytes of another type", fourBytes, 9, 0x04030201, fourBytes},
             // Too long for 4 bytes: counts as absent and is replaced by the default.
             {"longer text", hello, 9, 9, {RegistryType::dword, Dword(9)}},
             // Shorter: only the leading bytes of the default are overwritten.
             {"short text",
              {RegistryType::string, "ab\0"s},
              0x01020304,
              0x01006261,
              {RegistryType::string, "ab\0"s}},
             {"empty", empty, 9, 9, empty},
         }) {
        Store("Options", "Value", c.stored);
        {
            // The inner scope ends the object's life before the lookup below, which would
            // otherwise miss a write made by the destructor.
            PersistentInt setting(c.defaultValue, "Value", "Options");
            EXPECT_EQ(setting.GetValue(), c.read) << c.what;
        }
        EXPECT_EQ(Lookup("Options", "Value"), c.afterwards) << c.what;
    }
}

TEST_F(PersistentSettingsTest, IntNeverReadIsStoredWithItsDefault) {
    // The stored 7 is lost: an object that was never read does not know of it and writes its
    // default 3 when destroyed. A setting therefore has to be read, even if the value is not
    // needed, to preserve what is stored.
    Store("Production", "SheetMode", {RegistryType::dword, Dword(7)});
    { PersistentInt setting(3, "SheetMode", "Production"); }
    EXPECT_EQ(Lookup("Production", "SheetMode"), (Stored{RegistryType::dword, Dword(3)}));
}

TEST_F(PersistentSettingsTest, StringReadsTheTextUpToTheFirstNul) {
    struct Case {
        // The type of the stored value is ignored here too: the number 0x41 is the bytes 41 00 00
        // 00, which read as "A" up to the first NUL.
        std::string what;
        std::optional<Stored> stored;
        std::string read;
        Stored afterwards;
    };
    const Stored empty{RegistryType::string, ""};
    for (const Case& c : std::vector<Case>{
             {"text",
              Stored{RegistryType::string, "abc\0"s},
              "abc",
              {RegistryType::string, "abc\0"s}},
             {"no terminator",
              Stored{RegistryType::binary, "xyz"},
              "xyz",
              {RegistryType::binary, "xyz"}},
             {"inner NUL",
              Stored{RegistryType::string, "ab\0cd\0"s},
              "ab",
              {RegistryType::string, "ab\0cd\0"s}},
             {"number",
              Stored{RegistryType::dword, Dword(0x41)},
              "A",
              {RegistryType::dword, Dword(0x41)}},
             // An empty stored value leaves the default but counts as read.
             {"empty", empty, "def", empty},
             {"missing", std::nullopt, "def", {RegistryType::string, "def\0"s}},
         }) {
        // Removes the value left by the previous case. Without this the last case, which stores
        // nothing, would find the empty value of the case before it.
        RegistryKey::Delete(RegistryRoot::currentUser, KeyOf("Directory"));
        if (c.stored) {
            Store("Directory", "Import", *c.stored);
        }
        {
            PersistentString setting("def", "Import", "Directory");
            std::string copy;
            EXPECT_EQ(setting.GetValue(&copy), c.read) << c.what;
            EXPECT_EQ(copy, c.read) << c.what;
        }
        EXPECT_EQ(Lookup("Directory", "Import"), c.afterwards) << c.what;
    }
}

TEST_F(PersistentSettingsTest, ValueReadFromTheStoreIsNotWrittenBackUnlessSet) {
    Store("Edit", "Text", {RegistryType::string, "abc\0"s});
    Store("Edit", "Count", {RegistryType::dword, Dword(4)});
    {
        PersistentString text("def", "Text", "Edit");
        PersistentInt count(1, "Count", "Edit");
        EXPECT_EQ(text.GetValue(), "abc");
        EXPECT_EQ(count.GetValue(), 4);
        // Another program changes both meanwhile; our untouched copies must not undo that.
        Store("Edit", "Text", {RegistryType::string, "xyz\0"s});
        Store("Edit", "Count", {RegistryType::dword, Dword(8)});
    }
    EXPECT_EQ(Lookup("Edit", "Text"), (Stored{RegistryType::string, "xyz\0"s}));
    EXPECT_EQ(Lookup("Edit", "Count"), (Stored{RegistryType::dword, Dword(8)}));

    {
        PersistentString text("def", "Text", "Edit");
        PersistentInt count(1, "Count", "Edit");
        // These reads come first so that the objects hold the stored values. SetValue returns the
        // value held before, here "xyz" and 8. Without the reads it would return the defaults.
        text.GetValue();
        count.GetValue();
        EXPECT_EQ(text.SetValue("new"), "xyz");
        EXPECT_EQ(count.SetValue(12), 8);
    }
    EXPECT_EQ(Lookup("Edit", "Text"), (Stored{RegistryType::string, "new\0"s}));
    EXPECT_EQ(Lookup("Edit", "Count"), (Stored{RegistryType::dword, Dword(12)}));
}

TEST_F(PersistentSettingsTest, EmptySectionLiesDirectlyInTheProductKey) {
    {
        PersistentInt number(1, "Locale", "");
        PersistentString text("C:\\Velto\\", "ProgramPath", "");
        number.GetValue();
        text.GetValue();
    }
    EXPECT_EQ(Lookup("", "Locale"), (Stored{RegistryType::dword, Dword(1)}));
    EXPECT_EQ(Lookup("", "ProgramPath"), (Stored{RegistryType::string, "C:\\Velto\\\0"s}));
    RegistryKey product;
    ASSERT_EQ(RegistryKey::Open(RegistryRoot::currentUser, test::kProductKey, product),
              RegistryStatus::success);
    std::string name;
    // No subkey at index 0 means that the empty section did not create a key of its own.
    EXPECT_EQ(product.EnumSubKey(0, name), RegistryStatus::noMoreItems);
}

// A value set before the first read is the value the object holds: the stored one must not
// replace it, and it is the one written back.
TEST_F(PersistentSettingsTest, ValueSetBeforeTheFirstReadIsKept) {
    Store("Options", "Units", {RegistryType::dword, Dword(7)});
    Store("Options", "Font", {RegistryType::string, "Old\0"s});
    {
        PersistentInt units(3, "Units", "Options");
        PersistentString font("Default", "Font", "Options");
        // SetValue does not load the stored 7 first: it returns the default 3, which is what the
        // object held until now.
        EXPECT_EQ(units.SetValue(11), 3);
        EXPECT_EQ(font.SetValue("New"), "Default");
        EXPECT_EQ(units.GetValue(), 11);
        EXPECT_EQ(font.GetValue(), "New");
    }
    EXPECT_EQ(Lookup("Options", "Units"), (Stored{RegistryType::dword, Dword(11)}));
    EXPECT_EQ(Lookup("Options", "Font"), (Stored{RegistryType::string, "New\0"s}));
}

TEST_F(PersistentSettingsTest, SaveNowWritesAtOnceAndNotAgainAtDestruction) {
    {
        PersistentInt count(0, "Fake", "MoveCount");
        PersistentString text("", "Tool", "Tools");
        // With true the value is stored during the call, so the lookups below find it while the
        // objects still exist.
        count.SetValue(1, true);
        text.SetValue("Knife", true);
        EXPECT_EQ(Lookup("MoveCount", "Fake"), (Stored{RegistryType::dword, Dword(1)}));
        EXPECT_EQ(Lookup("Tools", "Tool"), (Stored{RegistryType::string, "Knife\0"s}));
        // Different values are put in the store behind the objects' back, so that a second write
        // at destruction would show.
        Store("MoveCount", "Fake", {RegistryType::dword, Dword(0)});
        Store("Tools", "Tool", {RegistryType::string, "Pen\0"s});
    }
    EXPECT_EQ(Lookup("MoveCount", "Fake"), (Stored{RegistryType::dword, Dword(0)}));
    EXPECT_EQ(Lookup("Tools", "Tool"), (Stored{RegistryType::string, "Pen\0"s}));
}

TEST_F(PersistentSettingsTest, UnwritableStoreThrowsOnlyForSaveNow) {
    // Declared outside the scope so that both objects outlive the unusable store and can be
    // destroyed later, when the fixture's store is in use again.
    std::optional<PersistentInt> number;
    std::optional<PersistentString> text;
    {
        test::ScopedRegistryDatabase unusable(test::UnusableRegistryPath(database_.folder()));
        number.emplace(1, "CameraX", "Production");
        text.emplace("a", "Name", "Production");
        EXPECT_EQ(number->GetValue(), 1);
        EXPECT_EQ(text->GetValue(), "a");

        // With false the new value is only held for later, so the unusable store causes no
        // exception yet.
        EXPECT_NO_THROW(number->SetValue(2, false));
        EXPECT_NO_THROW(text->SetValue("b", false));
        const std::vector<std::function<void()>> saveNowCalls{[&] { number->SetValue(3, true); },
                                                              [&] { text->SetValue("c", true); }};
        for (size_t i = 0; i < saveNowCalls.size(); ++i) {
            try {
                saveNowCalls[i]();
                // Reached only if the call above returned normally. An exception of another type
                // is not caught here and fails the test as well.
                ADD_FAILURE() << "no exception from call " << i;
            } catch (CNotSupportedException* e) {
                e->Delete();
            }
        }
        // The failed save does not undo the change: the objects hold the new values although
        // nothing was stored.
        EXPECT_EQ(number->GetValue(), 3);
        EXPECT_EQ(text->GetValue(), "c");

        // Destruction fails silently.
        PersistentInt lost(5, "Lost", "Production");
        // This object is destroyed before the unusable store, as locals go in reverse order. Its
        // write therefore fails, and the destructor must not let an exception out.
        lost.SetValue(6, false);
    }
    // The failed values stay marked, so they are written once the store is usable again.
    number.reset();
    // Destroying the two objects here, before the lookups, is what triggers the delayed write.
    text.reset();
    EXPECT_EQ(Lookup("Production", "CameraX"), (Stored{RegistryType::dword, Dword(3)}));
    EXPECT_EQ(Lookup("Production", "Name"), (Stored{RegistryType::string, "c\0"s}));
    EXPECT_EQ(Lookup("Production", "Lost"), std::nullopt);
}

}  // namespace
