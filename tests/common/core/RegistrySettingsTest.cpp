/*
 * Checks the settings functions from two sides: the values they return, and the type and bytes
 * they leave in the store below HKEY_CURRENT_USER. The fixture's tests run on a scoped database
 * and put the maker and product names back, because the key path is built from those names. The
 * later group goes through typed setting descriptors, which bundle section, name and default.
 * Several of its tests run a shell script as a child process and then read the setting back the
 * way a program would.
 */
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/RegistryKey.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

using namespace std::string_literals;

// The type and bytes of a value below HKEY_CURRENT_USER, or nothing when it is absent.
std::optional<std::pair<uint32_t, std::string>> Lookup(const std::string& path,
                                                       const std::string& name) {
    RegistryKey key;
    uint32_t type = 0;
    uint32_t size = 0;
    // A missing key and a missing value both end here. An empty optional never equals a pair, so a
    // comparison against an absent value fails as an ordinary expectation.
    if (RegistryKey::Open(RegistryRoot::currentUser, path, key) != RegistryStatus::success ||
        key.QueryValue(name, &type, nullptr, &size) != RegistryStatus::success) {
        return std::nullopt;
    }
    // The first query passed no buffer and only fetched type and size, so the string can take the
    // exact byte count before the second query fills it. A stored terminator stays in: "C:\Jobs"
    // comes back as eight bytes.
    std::string bytes(size, '\0');
    key.QueryValue(name, nullptr, bytes.data(), &size);
    return std::make_pair(type, bytes);
}

class RegistrySettingsTest : public testing::Test {
protected:
    void SetUp() override { ResetKey(); }
    void TearDown() override { ResetKey(); }
    // Runs before and after each test of the fixture, so a test that renames maker or product
    // cannot pass its names on to the next one.
    static void ResetKey() {
        SetRegistryKey("Pendrax");
        SetProfileName("Velto");
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so both resets
    // happen while the scoped database exists.
    test::ScopedRegistryDatabase database_;
};

TEST_F(RegistrySettingsTest, SettingsKeyPathIsBuiltFromMakerAndProduct) {
    EXPECT_EQ(GetSettingsKeyPath(), "SoftWare\\Pendrax\\Velto");

    SetProfileName("Dravon");
    EXPECT_EQ(GetSettingsKeyPath(), "SoftWare\\Pendrax\\Dravon");
    // Changing one name keeps the other: "Dravon", set above, is still the last part of the path.
    SetRegistryKey("Maker");
    EXPECT_EQ(GetSettingsKeyPath(), "SoftWare\\Maker\\Dravon");
    WriteRegistryInt(4, "Port", "Production");
    // A dword lies in the store low byte first, so 4 is 04 00 00 00. The s suffix keeps the
    // embedded zeros; a plain literal would end at the first one.
    EXPECT_EQ(Lookup("SoftWare\\Maker\\Dravon\\Production", "Port"),
              std::make_pair(RegistryType::dword, "\x04\0\0\0"s));

    // The production program points its settings at the editor's tree.
    SetSettingsKeyPath("SoftWare\\Pendrax\\Velto");
    EXPECT_EQ(GetSettingsKeyPath(), "SoftWare\\Pendrax\\Velto");
    // The 4 written above lies under Maker\Dravon. Reading through the new path finds no value
    // there, so the default 0 comes back and is stored in the new place.
    EXPECT_EQ(ReadRegistryInt(0, "Port", "Production"), 0);
    EXPECT_EQ(Lookup("SoftWare\\Pendrax\\Velto\\Production", "Port"),
              std::make_pair(RegistryType::dword, "\0\0\0\0"s));
}

TEST_F(RegistrySettingsTest, ReadingAMissingValueStoresItsDefault) {
    EXPECT_EQ(ReadRegistryInt(5, "MinVecScreen", "Options"), 5);
    EXPECT_EQ(Lookup("SoftWare\\Pendrax\\Velto\\Options", "MinVecScreen"),
              std::make_pair(RegistryType::dword, "\x05\0\0\0"s));
    // The default differs from the first call's, so a result of 6 would show that the stored 5 had
    // been ignored.
    EXPECT_EQ(ReadRegistryInt(6, "MinVecScreen", "Options"), 5) << "the stored value wins";

    EXPECT_EQ(ReadRegistryString("C:\\Jobs", "JobDefault", "Directory"), "C:\\Jobs");
    EXPECT_EQ(Lookup("SoftWare\\Pendrax\\Velto\\Directory", "JobDefault"),
              std::make_pair(RegistryType::string, "C:\\Jobs\0"s));
    EXPECT_EQ(ReadRegistryString("other", "JobDefault", "Directory"), "C:\\Jobs");
}

TEST_F(RegistrySettingsTest, WritingReplacesTheStoredValueAtOnce) {
    WriteRegistryInt(1, "UpdateOffset", "Production");
    WriteRegistryInt(-2, "UpdateOffset", "Production");
    // -2 is 0xFFFFFFFE in two's complement, hence fe ff ff ff with the low byte first. The read
    // below must turn it back into a signed number.
    EXPECT_EQ(Lookup("SoftWare\\Pendrax\\Velto\\Production", "UpdateOffset"),
              std::make_pair(RegistryType::dword, "\xfe\xff\xff\xff"s));
    EXPECT_EQ(ReadRegistryInt(0, "UpdateOffset", "Production"), -2);

    // An empty section puts the value directly into the settings key, which is why the lookup
    // below has no further path part.
    WriteRegistryString("first", "Name", "");
    WriteRegistryString("", "Name", "");
    EXPECT_EQ(Lookup("SoftWare\\Pendrax\\Velto", "Name"),
              std::make_pair(RegistryType::string, "\0"s));
    // A stored empty string is a value of one zero byte, not a missing value, so the default must
    // not replace it.
    EXPECT_EQ(ReadRegistryString("default", "Name", ""), "");
}

TEST_F(RegistrySettingsTest, OneShotCallsOnAnUnusableStoreReportNothing) {
    // Created while the fixture's database still exists; the calls below must meet the unusable
    // store instead of that one.
    test::ScopedRegistryDatabase unusable(test::UnusableRegistryPath(database_.folder()));
    EXPECT_NO_THROW(WriteRegistryInt(1, "A", "Options"));
    EXPECT_NO_THROW(WriteRegistryString("x", "B", "Options"));
    // A 1 was written under this name just before. Getting the default 7 shows that the write was
    // dropped without an error and that the read fell back quietly too.
    EXPECT_EQ(ReadRegistryInt(7, "A", "Options"), 7);
    EXPECT_EQ(ReadRegistryString("y", "B", "Options"), "y");
}

}  // namespace

namespace {

TEST(SharedSettingsTest, ReadsTheDeclaredDefaultAndWhatWasWritten) {
    constexpr SharedIntSetting number{"SharedTest", "Number", 42};
    constexpr SharedStringSetting text{"SharedTest", "Text", "plain"};
    // The defaults have to be read before the writes below, which replace them.
    EXPECT_EQ(ReadSetting(number), 42);
    EXPECT_EQ(ReadSetting(text), "plain");
    WriteSetting(number, 7);
    WriteSetting(text, "changed");
    EXPECT_EQ(ReadSetting(number), 7);
    EXPECT_EQ(ReadSetting(text), "changed");
    // The descriptor names the section first, while the plain function takes the value name before
    // the section. Both must reach the same stored value.
    EXPECT_EQ(ReadRegistryInt(0, "Number", "SharedTest"), 7);
}

// The port number is appended to the value name, so port 1 is stored as "PortDevice1". The default
// device counts from zero: port 4 gives /dev/ttyS3.
TEST(SharedSettingsTest, SerialPortNNamesItsDevice) {
    EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 1), "/dev/ttyS0");
    EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 4), "/dev/ttyS3");
    WriteSetting(shared_settings::kPortDevice, 1, "/dev/ttyUSB0");
    EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 1), "/dev/ttyUSB0");
    EXPECT_EQ(ReadRegistryString("", "PortDevice1", ""), "/dev/ttyUSB0");
    EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 2), "/dev/ttyS1");
}

// The README's way of pointing a port at another device, into a new store and an existing one.
TEST(SharedSettingsTest, TheScriptSetsThePortDeviceTheProgramsRead) {
    const std::filesystem::path script =
        std::filesystem::path(VELTO_TEST_DATA) / "../../scripts/set-port-device.sh";
    for (bool existingStore : {false, true}) {
        SCOPED_TRACE(existingStore ? "existing store" : "new store");
        // Declared inside the loop, so the second pass does not see what the script wrote in the
        // first.
        test::ScopedRegistryDatabase database;
        if (existingStore) {
            WriteRegistryInt(5, "PortNo", "");
            WriteSetting(shared_settings::kPortDevice, 2, "/dev/ttyS7");
        }
        std::string command = script.string() + " 2 '/dev/ttyUSB0' >/dev/null";
        // Stops the test when the script fails, since the reads below would then say nothing about
        // it.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 2), "/dev/ttyUSB0");
        // Neither pass sets port 1, so its default shows that the script changed port 2 alone.
        EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 1), "/dev/ttyS0");
        if (existingStore) {
            EXPECT_EQ(ReadRegistryInt(0, "PortNo", ""), 5);
        }
    }
}

// The installation's locator, as the README chooses the pointer; a wrong word changes nothing.
TEST(SharedSettingsTest, TheInstallationScriptChoosesTheLocator) {
    const std::string script =
        (std::filesystem::path(VELTO_TEST_DATA) / "../../scripts/set-installation.sh").string();
    test::ScopedRegistryDatabase database;
    WriteRegistryInt(5, "PortNo", "");
    for (const auto& [word, value] :
         {std::pair{"pointer", 1}, std::pair{"camera", 2}, std::pair{"none", 0}}) {
        const std::string command = script + " locator " + word + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << word;
        EXPECT_EQ(ReadSetting(shared_settings::kLocator), value) << word;
    }
    // The loop ends with "none", which is 0. Starting from 1 instead makes a rejected word that
    // resets the locator visible.
    ASSERT_EQ(std::system((script + " locator pointer >/dev/null").c_str()), 0);
    EXPECT_NE(std::system((script + " locator laser 2>/dev/null").c_str()), 0);
    EXPECT_EQ(ReadSetting(shared_settings::kLocator), 1);
    EXPECT_EQ(ReadRegistryInt(0, "PortNo", ""), 5);
}

// The README's way of switching the feeder link on and off, into a new store and an existing
// one; a wrong word changes nothing.
TEST(SharedSettingsTest, TheInstallationScriptSetsTheFeederLink) {
    const std::string script =
        (std::filesystem::path(VELTO_TEST_DATA) / "../../scripts/set-installation.sh").string();
    for (bool existingStore : {false, true}) {
        SCOPED_TRACE(existingStore ? "existing store" : "new store");
        test::ScopedRegistryDatabase database;
        if (existingStore) {
            WriteSetting(shared_settings::kPortDevice, 3, "/dev/ttyS7");
            WriteSetting(shared_settings::kSheetMode, 2);
        }
        ASSERT_EQ(std::system((script + " feeder on >/dev/null").c_str()), 0);
        EXPECT_EQ(ReadSetting(shared_settings::kFeederLink), 1);
        // Tried while the link is on, so a wrong word treated as "off" would change the 1 read
        // below.
        EXPECT_NE(std::system((script + " feeder maybe 2>/dev/null").c_str()), 0);
        EXPECT_EQ(ReadSetting(shared_settings::kFeederLink), 1);
        ASSERT_EQ(std::system((script + " feeder off >/dev/null").c_str()), 0);
        EXPECT_EQ(ReadSetting(shared_settings::kFeederLink), 0);
        if (existingStore) {
            // /dev/ttyS7 is not the default of port 3, so it can only come from the value stored
            // before the script ran.
            EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 3), "/dev/ttyS7");
            EXPECT_EQ(ReadSetting(shared_settings::kSheetMode), 2);
        }
    }
}

// The camera's device: "/dev/video0" until the installation script names another, such as
// the simulated camera's socket; no device changes nothing.
TEST(SharedSettingsTest, TheInstallationScriptNamesTheCameraDevice) {
    const std::string script =
        (std::filesystem::path(VELTO_TEST_DATA) / "../../scripts/set-installation.sh").string();
    test::ScopedRegistryDatabase database;
    EXPECT_EQ(ReadSetting(shared_settings::kCameraDevice), "/dev/video0");
    // The single quotes are for the shell: they keep the blank inside one argument, and the device
    // must be stored with it.
    ASSERT_EQ(std::system((script + " camera-device 'sim:/tmp/a camera' >/dev/null").c_str()), 0);
    EXPECT_EQ(ReadSetting(shared_settings::kCameraDevice), "sim:/tmp/a camera");
    // The quotes pass an empty argument, which is different from passing none. It must be refused
    // and the earlier device kept.
    EXPECT_NE(std::system((script + " camera-device '' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(ReadSetting(shared_settings::kCameraDevice), "sim:/tmp/a camera");
}

}  // namespace
