/*
 * Checks that PlaySoundAsync hands a sound file to the "aplay" found in PATH and returns false
 * when either is absent. The fixture's player is a script that writes its arguments to a file,
 * which the tests then wait for.
 */
#include "platform/process/PlaySound.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// PATH holds only a folder of the test's own, with or without a stand-in "aplay" that notes
// its arguments.
class PlaySoundTest : public ::testing::Test {
protected:
    PlaySoundTest() {
        const char* path = getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        // Hides a real player on the machine; the destructor puts the old value back.
        setenv("PATH", programs.path().c_str(), 1);
    }
    ~PlaySoundTest() override { setenv("PATH", savedPath_.c_str(), 1); }

    void InstallPlayer() {
        // The script writes to a ".part" file and renames it, so a waiting test never reads half a
        // note. It calls /bin/mv by its full path because PATH has no mv.
        std::filesystem::path player =
            programs.write("aplay", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + Noted().string() +
                                        ".part\"\n/bin/mv \"" + Noted().string() + ".part\" \"" +
                                        Noted().string() + "\"\n");
        chmod(player.c_str(), 0755);
    }
    std::filesystem::path Noted() const { return programs.path() / "arguments"; }
    // What the player was given, once it has run.
    std::string Arguments() const {
        // The player runs on its own, so wait up to 500 * 10 ms = 5 seconds; after that the result
        // is empty.
        for (int i = 0; i < 500 && !std::filesystem::exists(Noted()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(Noted()) ? test::readFile(Noted()) : std::string();
    }

    test::TempFolder programs;
    test::TempFolder sounds;

private:
    std::string savedPath_;
};

TEST_F(PlaySoundTest, PlaysAShippedFileWithThePlayer) {
    InstallPlayer();
    std::filesystem::path wav = sounds.write("NoConnection.wav", "RIFF");
    EXPECT_TRUE(PlaySoundAsync(wav));
    EXPECT_EQ(Arguments(), "-q|" + wav.string() + "|");
}

TEST_F(PlaySoundTest, StaysSilentWithoutTheFileOrThePlayer) {
    InstallPlayer();
    EXPECT_FALSE(PlaySoundAsync(sounds.path() / "Knife.wav"));
    EXPECT_FALSE(std::filesystem::exists(Noted()));

    std::filesystem::remove(programs.path() / "aplay");
    EXPECT_FALSE(PlaySoundAsync(sounds.write("NoMark.wav", "RIFF")));
}

}  // namespace
