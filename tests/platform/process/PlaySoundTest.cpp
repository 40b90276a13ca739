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
        setenv("PATH", programs.path().c_str(), 1);
    }
    ~PlaySoundTest() override { setenv("PATH", savedPath_.c_str(), 1); }

    void installPlayer() {
        std::filesystem::path player =
            programs.write("aplay", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + noted().string() +
                                        ".part\"\n/bin/mv \"" + noted().string() + ".part\" \"" +
                                        noted().string() + "\"\n");
        chmod(player.c_str(), 0755);
    }
    std::filesystem::path noted() const { return programs.path() / "arguments"; }
    // What the player was given, once it has run.
    std::string arguments() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(noted()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(noted()) ? test::readFile(noted()) : std::string();
    }

    test::TempFolder programs;
    test::TempFolder sounds;

private:
    std::string savedPath_;
};

TEST_F(PlaySoundTest, PlaysAShippedFileWithThePlayer) {
    installPlayer();
    std::filesystem::path wav = sounds.write("NoConnection.wav", "RIFF");
    EXPECT_TRUE(PlaySoundAsync(wav));
    EXPECT_EQ(arguments(), "-q|" + wav.string() + "|");
}

TEST_F(PlaySoundTest, StaysSilentWithoutTheFileOrThePlayer) {
    installPlayer();
    EXPECT_FALSE(PlaySoundAsync(sounds.path() / "Knife.wav"));
    EXPECT_FALSE(std::filesystem::exists(noted()));

    std::filesystem::remove(programs.path() / "aplay");
    EXPECT_FALSE(PlaySoundAsync(sounds.write("NoMark.wav", "RIFF")));
}

}  // namespace
