// Plotter Connection and Check Regmark start the production program beside the editor in its
// mode and wait for it, also from a program folder whose path holds blanks; a program that
// cannot be started is told.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "editor/shell/ProductionCommands.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/StandInDravon.h"
#include "tests/support/TempFolder.h"

namespace {

using ProductionModeTest = test::HeadlessUiTest;

TEST_F(ProductionModeTest, TheModeReachesTheProgramInAFolderWithBlanks) {
    test::TempFolder folder;
    for (const char* mode : {"/Setup", "/TEST"}) {
        SCOPED_TRACE(mode);
        const std::string programFolder = test::WriteStandInDravon(folder, "Program Files/Velto");
        std::filesystem::remove(programFolder + "done");
        RunProductionMode(programFolder, mode);
        // Waited for: the program has ended when the command returns.
        EXPECT_TRUE(std::filesystem::exists(programFolder + "done"));
        EXPECT_EQ(test::readFile(programFolder + "args.txt"), std::string(mode) + "\n");
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ProductionModeTest, AProgramThatCannotBeStartedIsTold) {
    test::TempFolder folder;
    const std::string programFolder = (folder.path() / "no program here").string() + "/";
    RunProductionMode(programFolder, "/Setup");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The production program could not be started:\n" + programFolder + "Dravon");
}

}  // namespace
