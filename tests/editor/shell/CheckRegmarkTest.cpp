// Check Regmark: the production program's mark test runs only where the camera locator is
// installed; elsewhere the user is told how to install it, and nothing is started.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "editor/shell/ProductionCommands.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/StandInDravon.h"
#include "tests/support/TempFolder.h"

namespace {

class CheckRegmarkTest : public test::HeadlessUiTest {
protected:
    CheckRegmarkTest() : previous_(ReadSetting(shared_settings::kLocator)) {}
    ~CheckRegmarkTest() override { WriteSetting(shared_settings::kLocator, previous_); }

    test::TempFolder folder;

private:
    int32_t previous_;
};

TEST_F(CheckRegmarkTest, RunsTheMarkTestOnlyWithTheCamera) {
    const std::string program = test::WriteStandInDravon(folder, "bin");
    const std::filesystem::path args = std::filesystem::path(program) / "args.txt";
    // Both refusing values must come before 2: args.txt appears once the program has run, and its
    // absence would then prove nothing.
    for (int32_t locator : {0, 1}) {
        SCOPED_TRACE(locator);
        WriteSetting(shared_settings::kLocator, locator);
        CheckRegmark(program);
        EXPECT_FALSE(std::filesystem::exists(args));
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().back().text,
                  "The mark check needs the camera locator, and none is installed.\nInstall it "
                  "with \"set-installation.sh locator camera\" in the program folder.");
    }
    WriteSetting(shared_settings::kLocator, 2);
    // The loop's messages are still in the list, so silence shows as an unchanged count, not as an
    // empty list.
    const size_t shown = host.messageBoxes().size();
    CheckRegmark(program);
    EXPECT_EQ(test::readFile(args), "/TEST\n");
    EXPECT_EQ(host.messageBoxes().size(), shown);
}

}  // namespace
