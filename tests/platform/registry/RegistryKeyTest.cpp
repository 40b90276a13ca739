/*
 * Exercises a registry kept in a test database: keys are opened or created by path below one of
 * two roots, and values are stored, read, listed and deleted through them. Create gives a key that
 * can be written, Open one that can only be read. The fixture's helpers create keys, store bytes
 * and read them back, so the tests mostly compare type and byte pairs. Results come back as status
 * codes, and many checks are about which code a refused call gives. Names ignore case throughout
 * but keep the spelling they were first given.
 */
#include "platform/registry/RegistryKey.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

using namespace std::string_literals;

constexpr RegistryRoot user = RegistryRoot::currentUser;
constexpr RegistryRoot classes = RegistryRoot::classesRoot;

class RegistryKeyTest : public testing::Test {
protected:
    // A failure is recorded but does not stop the test; the key is returned either way.
    RegistryKey CreateKey(const std::string& path, RegistryRoot root = user) {
        RegistryKey key;
        EXPECT_EQ(RegistryKey::Create(root, path, key), RegistryStatus::success) << path;
        return key;
    }

    // Stores the full length of the string, zeros included. Literals with zeros in them therefore
    // need the s suffix, without which they would end at the first zero.
    void Put(RegistryKey& key, const std::string& name, uint32_t type, const std::string& bytes) {
        ASSERT_EQ(key.SetValue(name, type, bytes.data(), static_cast<uint32_t>(bytes.size())),
                  RegistryStatus::success);
    }

    // The value's type and bytes, or the failing status as type when it cannot be read.
    std::pair<uint32_t, std::string> Get(const RegistryKey& key, const std::string& name) {
        uint32_t type = 0;
        uint32_t size = 0;
        // Asks for the size first, with no buffer, so the second call can pass one that fits
        // exactly.
        int32_t status = key.QueryValue(name, &type, nullptr, &size);
        if (status != RegistryStatus::success) {
            return {static_cast<uint32_t>(status), "<failed>"};
        }
        std::string bytes(size, '\0');
        EXPECT_EQ(key.QueryValue(name, nullptr, bytes.data(), &size), RegistryStatus::success);
        return {type, bytes};
    }

    std::vector<std::string> SubKeys(const RegistryKey& key) {
        std::vector<std::string> names;
        std::string name;
        int32_t status;
        // The number of names collected so far is the next index, so the loop starts at 0 and
        // stops at the first call that fails.
        while ((status = key.EnumSubKey(static_cast<uint32_t>(names.size()), name)) ==
               RegistryStatus::success) {
            names.push_back(name);
        }
        // Running past the end is the one proper way to stop; any other status is a failure.
        EXPECT_EQ(status, RegistryStatus::noMoreItems);
        return names;
    }

    // Gives each test a registry of its own: the last test relies on finding no keys at all below
    // the user root.
    test::ScopedRegistryDatabase database_;
};

TEST_F(RegistryKeyTest, NamesMatchWhateverTheirCaseAndKeepTheirFirstSpelling) {
    RegistryKey options = CreateKey("SoftWare\\Pendrax\\Velto\\Options");
    // Numbers are stored as four bytes, lowest first, so this is 5.
    Put(options, "MinVecScreen", RegistryType::dword, "\x05\0\0\0"s);

    struct Case {
        std::string path;
        std::string value;
    };
    for (const Case& c : std::vector<Case>{
             {"SoftWare\\Pendrax\\Velto\\Options", "MinVecScreen"},
             {"software\\pendrax\\velto\\options", "minvecscreen"},
             {"SOFTWARE\\PENDRAX\\VELTO\\OPTIONS", "MINVECSCREEN"},
             {"sOfTwArE\\Pendrax\\VELTO\\options", "MinVECScreen"},
         }) {
        RegistryKey key;
        ASSERT_EQ(RegistryKey::Open(user, c.path, key), RegistryStatus::success) << c.path;
        EXPECT_EQ(Get(key, c.value), std::make_pair(RegistryType::dword, "\x05\0\0\0"s))
            << c.path << " " << c.value;
    }

    // Creating and writing under another spelling reuses the key and the value.
    RegistryKey again = CreateKey("SOFTWARE\\PENDRAX\\VELTO\\OPTIONS");
    Put(again, "MINVECSCREEN", RegistryType::dword, "\x07\0\0\0"s);
    std::string name;
    // The value was written again in capitals, yet it still carries its first name.
    ASSERT_EQ(again.EnumValue(0, name), RegistryStatus::success);
    EXPECT_EQ(name, "MinVecScreen");
    // A second entry here would mean that the other spelling had made a new value.
    EXPECT_EQ(again.EnumValue(1, name), RegistryStatus::noMoreItems);
    EXPECT_EQ(Get(options, "MinVecScreen").second, "\x07\0\0\0"s);

    RegistryKey maker;
    ASSERT_EQ(RegistryKey::Open(user, "SOFTWARE\\pendrax", maker), RegistryStatus::success);
    // One subkey, not two, although the path was created in two spellings.
    EXPECT_EQ(SubKeys(maker), std::vector<std::string>{"Velto"});
}

TEST_F(RegistryKeyTest, QueryGivesSizeForNoBufferAndMoreDataForASmallOne) {
    RegistryKey key = CreateKey("SoftWare\\Pendrax\\Velto");
    // Four bytes, since the closing zero is stored and counted.
    Put(key, "Text", RegistryType::string, "abc\0"s);

    struct Case {
        bool withBuffer;
        uint32_t capacity;
        int32_t status;
        std::string contents;  // the buffer afterwards, started as all '#'
    };
    // Without a buffer the given capacity is ignored, even 99. A buffer of 3 is too small and
    // stays untouched, with no partial copy. One of 6 receives the four bytes and keeps its last
    // two "#".
    for (const Case& c : std::vector<Case>{
             {false, 0, RegistryStatus::success, ""},
             {false, 99, RegistryStatus::success, ""},
             {true, 0, RegistryStatus::moreData, ""},
             {true, 3, RegistryStatus::moreData, "###"},
             {true, 4, RegistryStatus::success, "abc\0"s},
             {true, 6, RegistryStatus::success, "abc\0##"s},
         }) {
        std::string buffer(c.capacity, '#');
        // Goes in as the room in the buffer and comes back as the stored size.
        uint32_t size = c.capacity;
        uint32_t type = 0;
        int32_t status =
            key.QueryValue("Text", &type, c.withBuffer ? buffer.data() : nullptr, &size);
        EXPECT_EQ(status, c.status) << c.capacity;
        EXPECT_EQ(size, 4u) << "the stored size is always reported";
        EXPECT_EQ(type, RegistryType::string);
        if (c.withBuffer) {
            EXPECT_EQ(buffer, c.contents) << c.capacity;
        }
    }

    char buffer[8];
    // A buffer without a size is refused, as its room is unknown. With neither, the call just
    // tells whether the value exists.
    EXPECT_EQ(key.QueryValue("Text", nullptr, buffer, nullptr), RegistryStatus::invalidParameter);
    EXPECT_EQ(key.QueryValue("Text", nullptr, nullptr, nullptr), RegistryStatus::success);
}

TEST_F(RegistryKeyTest, ValuesKeepTheTypeAndBytesLastStored) {
    RegistryKey key = CreateKey("SoftWare\\Pendrax\\Velto\\Types");
    struct Case {
        std::string name;
        uint32_t type;
        std::string bytes;
    };
    // The bytes must come back as given, whatever the type: -7 as a number, Latin-1 text, zeros
    // inside binary data, no bytes at all, and a type number without a name here. The empty name
    // is a value like the others. The Latin-1 literal is split because "e" would otherwise be read
    // as another hex digit of \xdf.
    const std::vector<Case> cases{
        {"Number", RegistryType::dword, "\x2a\0\0\0"s},
        {"Negative", RegistryType::dword, "\xf9\xff\xff\xff"s},
        {"Text", RegistryType::string, "abc\0"s},
        {"Latin1", RegistryType::string,
         "Gr\xf6\xdf"
         "e\0"s},
        {"Blob", RegistryType::binary, "\0\x01\xff\0\x80"s},
        {"Empty", RegistryType::binary, ""},
        {"", RegistryType::string, "default value\0"s},
        {"Odd type", 11, "12345678"},
    };
    // All are stored before any is read, so a value that overwrote another would show.
    for (const Case& c : cases) {
        Put(key, c.name, c.type, c.bytes);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Get(key, c.name), std::make_pair(c.type, c.bytes)) << c.name;
    }

    // Storing again replaces type and bytes together.
    Put(key, "Number", RegistryType::string, "42\0"s);
    EXPECT_EQ(Get(key, "Number"), std::make_pair(RegistryType::string, "42\0"s));

    // Null data is refused when a length is claimed for it, but with length 0 it stores an empty
    // value.
    EXPECT_EQ(key.SetValue("Bad", RegistryType::binary, nullptr, 3),
              RegistryStatus::invalidParameter);
    EXPECT_EQ(key.SetValue("NoData", RegistryType::binary, nullptr, 0), RegistryStatus::success);
    EXPECT_EQ(Get(key, "NoData"), std::make_pair(RegistryType::binary, ""s));
}

TEST_F(RegistryKeyTest, MissingKeysAndValuesAreNotFound) {
    RegistryKey velto = CreateKey("SoftWare\\Pendrax\\Velto");
    RegistryKey key;
    // Here just the last part of the path is missing; in the next Open the middle is missing as
    // well.
    EXPECT_EQ(RegistryKey::Open(user, "SoftWare\\Pendrax\\Velto\\Options", key),
              RegistryStatus::fileNotFound);
    // A failed Open leaves the key closed.
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(RegistryKey::Open(user, "SoftWare\\Nobody\\Velto", key),
              RegistryStatus::fileNotFound);
    EXPECT_EQ(RegistryKey::Delete(user, "SoftWare\\Pendrax\\Velto\\Options"),
              RegistryStatus::fileNotFound);

    uint32_t size = 0;
    EXPECT_EQ(velto.QueryValue("Missing", nullptr, nullptr, &size), RegistryStatus::fileNotFound);
    EXPECT_EQ(velto.DeleteValue("Missing"), RegistryStatus::fileNotFound);

    // Opening for reading never creates anything.
    EXPECT_EQ(SubKeys(velto), std::vector<std::string>{});
}

TEST_F(RegistryKeyTest, DeletingValuesAndKeys) {
    RegistryKey parent = CreateKey("SoftWare\\Pendrax\\Velto");
    RegistryKey child = CreateKey("SoftWare\\Pendrax\\Velto\\History");
    Put(child, "OffsetX_0", RegistryType::dword, "\x01\0\0\0"s);
    Put(child, "OffsetY_0", RegistryType::dword, "\x02\0\0\0"s);

    ASSERT_EQ(child.DeleteValue("offsetx_0"), RegistryStatus::success);
    // On failure Get puts the status where the type would be.
    EXPECT_EQ(Get(child, "OffsetX_0").first, static_cast<uint32_t>(RegistryStatus::fileNotFound));
    EXPECT_EQ(Get(child, "OffsetY_0").second, "\x02\0\0\0"s);

    // A key with subkeys stays, with everything below it.
    EXPECT_EQ(RegistryKey::Delete(user, "SoftWare\\Pendrax"), RegistryStatus::accessDenied);
    EXPECT_EQ(Get(child, "OffsetY_0").second, "\x02\0\0\0"s);
    // The empty path means the root itself, which can be opened but not deleted.
    EXPECT_EQ(RegistryKey::Delete(user, ""), RegistryStatus::invalidParameter);

    ASSERT_EQ(RegistryKey::Delete(user, "SOFTWARE\\Pendrax\\Velto\\History"),
              RegistryStatus::success);
    RegistryKey reopened;
    EXPECT_EQ(RegistryKey::Open(user, "SoftWare\\Pendrax\\Velto\\History", reopened),
              RegistryStatus::fileNotFound);
    EXPECT_EQ(SubKeys(parent), std::vector<std::string>{});

    // A key still open when it was deleted refuses every call, even once the path is reused.
    RegistryKey recreated = CreateKey("SoftWare\\Pendrax\\Velto\\History");
    uint32_t size = 0;
    EXPECT_EQ(child.QueryValue("OffsetY_0", nullptr, nullptr, &size), RegistryStatus::keyDeleted);
    EXPECT_EQ(child.SetValue("OffsetY_0", RegistryType::dword, "\0\0\0\0", 4),
              RegistryStatus::keyDeleted);
    std::string name;
    EXPECT_EQ(child.EnumValue(0, name), RegistryStatus::keyDeleted);
    EXPECT_EQ(recreated.EnumValue(0, name), RegistryStatus::noMoreItems) << "old values are gone";
}

TEST_F(RegistryKeyTest, EnumeratesSubKeysByNameAndValuesInStoringOrder) {
    RegistryKey root = CreateKey("SoftWare\\Pendrax\\Velto");
    // Created out of order and in mixed case. The listing sorts without regard to case, so "edit"
    // comes before "MoveCount"; by plain byte order the capitals would all come first.
    for (const char* section : {"Production", "edit", "Options", "MoveCount", "directory"}) {
        CreateKey(std::string("SoftWare\\Pendrax\\Velto\\") + section);
    }
    // Lies one level further down, so it must not appear among the root's subkeys.
    CreateKey("SoftWare\\Pendrax\\Velto\\Options\\Deeper");
    EXPECT_EQ(SubKeys(root), (std::vector<std::string>{"directory", "edit", "MoveCount", "Options",
                                                       "Production"}));

    // Values, unlike keys, are listed in the order they were first stored, and these names are not
    // in alphabetical order.
    Put(root, "Zeta", RegistryType::dword, "\x01\0\0\0"s);
    Put(root, "Alpha", RegistryType::string, "a\0"s);
    Put(root, "Mid", RegistryType::binary, "\x09"s);
    Put(root, "zeta", RegistryType::dword, "\x02\0\0\0"s);  // replaced in place

    struct Expected {
        std::string name;
        uint32_t type;
        std::string data;
    };
    const std::vector<Expected> expected{{"Zeta", RegistryType::dword, "\x02\0\0\0"s},
                                         {"Alpha", RegistryType::string, "a\0"s},
                                         {"Mid", RegistryType::binary, "\x09"s}};
    for (uint32_t i = 0; i < expected.size(); ++i) {
        std::string name;
        uint32_t type = 0;
        std::string data;
        ASSERT_EQ(root.EnumValue(i, name, &type, &data), RegistryStatus::success) << i;
        EXPECT_EQ(name, expected[i].name);
        EXPECT_EQ(type, expected[i].type);
        EXPECT_EQ(data, expected[i].data);
    }
    std::string name;
    // Three values take the indices 0 to 2, so 3 is the first past the end; an index far beyond
    // gives the same answer.
    EXPECT_EQ(root.EnumValue(3, name), RegistryStatus::noMoreItems);
    EXPECT_EQ(root.EnumValue(1000, name), RegistryStatus::noMoreItems);
}

TEST_F(RegistryKeyTest, ClassesRootAndCurrentUserAreSeparateTrees) {
    // The same path is used below both roots, so any mixing of the two trees would show in the
    // values.
    RegistryKey userKey = CreateKey(".Vtj", user);
    RegistryKey classesKey = CreateKey(".Vtj", classes);
    Put(userKey, "", RegistryType::string, "user\0"s);
    Put(classesKey, "", RegistryType::string, "Velto.Job\0"s);

    EXPECT_EQ(Get(userKey, "").second, "user\0"s);
    EXPECT_EQ(Get(classesKey, "").second, "Velto.Job\0"s);

    // Creates the missing keys along the path too, which is why Velto.Job is listed at the end.
    CreateKey("Velto.Job\\shell\\open\\command", classes);
    RegistryKey missing;
    EXPECT_EQ(RegistryKey::Open(user, "Velto.Job", missing), RegistryStatus::fileNotFound);

    ASSERT_EQ(RegistryKey::Delete(classes, ".Vtj"), RegistryStatus::success);
    EXPECT_EQ(Get(userKey, "").second, "user\0"s);

    RegistryKey classesRoot;
    // An empty path opens the root key, whose subkeys can then be listed.
    ASSERT_EQ(RegistryKey::Open(classes, "", classesRoot), RegistryStatus::success);
    EXPECT_EQ(SubKeys(classesRoot), std::vector<std::string>{"Velto.Job"});
}

TEST_F(RegistryKeyTest, ReadOnlyAndClosedKeysRefuseChanges) {
    CreateKey("SoftWare\\Pendrax\\Velto");
    RegistryKey readOnly;
    ASSERT_EQ(RegistryKey::Open(user, "SoftWare\\Pendrax\\Velto", readOnly),
              RegistryStatus::success);
    EXPECT_EQ(readOnly.SetValue("X", RegistryType::dword, "\0\0\0\0", 4),
              RegistryStatus::accessDenied);
    // No value "X" exists, yet the answer is accessDenied and not fileNotFound: the right to write
    // is checked before the name is looked up.
    EXPECT_EQ(readOnly.DeleteValue("X"), RegistryStatus::accessDenied);

    // A key that was never opened answers each call with invalidHandle, including Close.
    RegistryKey closed;
    uint32_t size = 0;
    std::string name;
    EXPECT_EQ(closed.QueryValue("X", nullptr, nullptr, &size), RegistryStatus::invalidHandle);
    EXPECT_EQ(closed.SetValue("X", RegistryType::dword, "\0\0\0\0", 4),
              RegistryStatus::invalidHandle);
    EXPECT_EQ(closed.DeleteValue("X"), RegistryStatus::invalidHandle);
    EXPECT_EQ(closed.EnumSubKey(0, name), RegistryStatus::invalidHandle);
    EXPECT_EQ(closed.EnumValue(0, name), RegistryStatus::invalidHandle);
    EXPECT_EQ(closed.Close(), RegistryStatus::invalidHandle);

    EXPECT_EQ(readOnly.Close(), RegistryStatus::success);
    EXPECT_FALSE(readOnly.IsOpen());
    // Closing twice is reported, not ignored.
    EXPECT_EQ(readOnly.Close(), RegistryStatus::invalidHandle);

    RegistryKey moved = CreateKey("SoftWare\\Pendrax\\Velto");
    RegistryKey target = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from is closed
    // The right to write moves along with the key.
    EXPECT_EQ(target.SetValue("X", RegistryType::dword, "\0\0\0\0", 4), RegistryStatus::success);
}

TEST_F(RegistryKeyTest, MalformedPathsAreRejectedAndCreateNothing) {
    // Empty parts are what makes these wrong: a backslash at the front, doubled, at the end, or
    // alone.
    for (const std::string path : {"\\SoftWare", "SoftWare\\\\Pendrax", "SoftWare\\", "\\"}) {
        RegistryKey key;
        EXPECT_EQ(RegistryKey::Create(user, path, key), RegistryStatus::invalidParameter) << path;
        EXPECT_EQ(RegistryKey::Open(user, path, key), RegistryStatus::invalidParameter) << path;
        EXPECT_EQ(RegistryKey::Delete(user, path), RegistryStatus::invalidParameter) << path;
    }
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(static_cast<RegistryRoot>(7), "SoftWare", key),
              RegistryStatus::invalidParameter);

    RegistryKey root;
    ASSERT_EQ(RegistryKey::Open(user, "", root), RegistryStatus::success);
    // "SoftWare" was a valid first part in two of the paths, so this shows that a path is checked
    // whole before any key is made.
    EXPECT_EQ(SubKeys(root), std::vector<std::string>{});
}

}  // namespace
