// The simulated_table program with its camera: the options a user gives it, the device values
// it prints, and a frame of the sheet they describe.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/FrameGrabber.h"
#include "platform/process/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The program lies beside the test programs.
std::string SimulatedTableProgram() {
    // The link leads to the running test program itself, so the path holds whatever the working
    // directory is.
    return (fs::read_symlink("/proc/self/exe").parent_path() / "simulated_table").string();
}

// Runs the real program as a child process, learns its device values from its output as a user
// would, and then reaches the camera through the ordinary grabber. This ties the options, the
// printed value and the picture together.
TEST(SimulatedTableProgram, ServesTheCameraItDescribes) {
    test::TempFolder folder;
    const std::string socket = (folder.path() / "camera").string();
    const fs::path output = folder.path() / "output";
    ChildProcess table;
    table.SetOutputFile(output);
    std::error_code error;
    // The mark is given as x, y and radius, here a disc of radius 200 at (-500, 0).
    ASSERT_TRUE(table.start({SimulatedTableProgram(), "--camera", socket, "--mark", "-500,0,200",
                             "--camera-offset", "500,0", "--pixel-scale", "4,4", "--noise", "3",
                             "--seed", "9", "--sheet-rotation", "0", "--sheet-offset", "0,0"},
                            error))
        << error.message();
    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The program is still writing while the file is read, so complete lines are awaited; a
    // half-written path would otherwise pass for a device value.
    while (lines.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = test::ReadCompleteLines(output);
    }
    // Fatal, because both lines are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("/dev/pts/", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "sim:" + socket);

    // The head rests at (0, 0): the camera offset 500 has the camera look at (-500, 0), the
    // disc's centre.
    std::unique_ptr<FrameGrabber> grabber = CreateFrameGrabber(lines[1]);
    std::string text;
    ASSERT_TRUE(grabber->Open("NTSC", error, text)) << text;
    ASSERT_TRUE(grabber->Snap(error)) << error.message();
    std::vector<uint8_t> frame(640 * 480);
    ASSERT_TRUE(grabber->ReadGrey(frame));
    // The tolerance is the --noise value: ink is 50 and paper 200, each off by at most 3.
    EXPECT_NEAR(frame[240 * 640 + 320], 50, 3);
    EXPECT_NEAR(frame[240 * 640 + 320 + 49], 50, 3);  // 196 units from the disc's centre
    // At 4 units a pixel this is 204 units out, past the radius of 200. With the line before, it
    // pins the disc's edge to within two pixels, so a wrong scale or radius shows.
    EXPECT_NEAR(frame[240 * 640 + 320 + 51], 200, 3);
    EXPECT_NEAR(frame[0], 200, 3);
    grabber->Close();

    // The program has to catch the signal and end with status 0, taking its socket file with it.
    // The wait comes before the look at the socket, as the file may exist until the process has
    // ended.
    ASSERT_EQ(kill(table.pid(), SIGTERM), 0);
    EXPECT_EQ(table.wait(), 0);
    EXPECT_FALSE(fs::exists(socket));
}

TEST(SimulatedTableProgram, RefusesOptionsItCannotUse) {
    // The values break one rule each: a mark needs exactly three numbers and a radius above 0,
    // noise may not be negative, a scale may not be 0, an offset must be numeric. The last two are
    // an option without its value and an unknown one.
    const std::vector<std::vector<std::string>> cases = {
        {"--mark", "1,2"},    {"--mark", "1,2,0"},      {"--mark", "1,2,3,4"},
        {"--noise", "-1"},    {"--pixel-scale", "0,4"}, {"--camera-offset", "x,1"},
        {"--sheet-rotation"}, {"--bogus", "1"},
    };
    test::TempFolder folder;
    for (const std::vector<std::string>& options : cases) {
        // "--sheet-rotation" stands alone in its case, so options[1] may not be read unchecked.
        SCOPED_TRACE(options[0] + (options.size() > 1 ? " " + options[1] : ""));
        std::vector<std::string> arguments = {SimulatedTableProgram(), "--camera",
                                              (folder.path() / "camera").string()};
        // A usable --camera comes first, which leaves the option under test as the reason for the
        // refusal.
        arguments.insert(arguments.end(), options.begin(), options.end());
        ChildProcess table;
        table.SetOutputFile(folder.path() / "output");
        table.SetErrorFile(folder.path() / "errors");
        std::error_code error;
        ASSERT_TRUE(table.start(arguments, error)) << error.message();
        // Status 2 stands for wrong usage, while the socket failure below gives 1. The empty
        // output shows that no device was named before the options were checked.
        EXPECT_EQ(table.wait(), 2);
        EXPECT_EQ(test::readFile(folder.path() / "output"), "");
        EXPECT_NE(test::readFile(folder.path() / "errors").find("usage: simulated_table"),
                  std::string::npos);
    }

    // A socket it cannot make: a message and no device named.
    ChildProcess table;
    table.SetOutputFile(folder.path() / "output");
    table.SetErrorFile(folder.path() / "errors");
    std::error_code error;
    // The folder "missing" is never made, so the socket cannot be created in it.
    const std::string socket = (folder.path() / "missing" / "camera").string();
    ASSERT_TRUE(table.start({SimulatedTableProgram(), "--camera", socket}, error));
    EXPECT_EQ(table.wait(), 1);
    EXPECT_EQ(test::readFile(folder.path() / "output"), "");
    EXPECT_NE(test::readFile(folder.path() / "errors").find("cannot listen on \"" + socket),
              std::string::npos);
}

}  // namespace
