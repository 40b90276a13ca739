#pragma once

// The fixture of tests that drive windows under a real X server: each test gets its own Xvfb
// (a free display number), a connection acting as keyboard, mouse and eyes, and DISPLAY set
// for a Qt host made in the test process (restored afterwards). Where Xvfb is not installed
// the test is skipped with a message saying so.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/XDisplay.h"
#include "tests/support/XProgram.h"
#include "tests/support/XvfbServer.h"

namespace test {

class XServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a built program on this test's server (its output in a log beside the test's
    // temporary files, shown when the test fails).
    std::unique_ptr<XProgram> RunBuilt(const std::string& name,
                                       const std::vector<std::string>& arguments,
                                       const XProgram::Variables& extra = {});
    // The log of the programs started by RunBuilt.
    std::string ProgramLog() const;
    // Starts a window manager on this test's server, for what only shows with one (a window
    // maximised to the screen, title bars). Where none is installed the test is skipped with a
    // message; it fails when the manager does not take the screen. The caller goes on only
    // when neither happened (IsSkipped(), HasFatalFailure()).
    void StartWindowManager();

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XDisplay> x;

private:
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    void SetVariable(const std::string& name, const std::string& value);

    std::vector<SavedVariable> saved_;
    std::string logPath_;
    std::unique_ptr<XProgram> windowManager_;
};

}  // namespace test
