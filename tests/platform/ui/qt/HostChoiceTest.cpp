// A program gets the Qt host when there is a display, the headless host otherwise.
#include "platform/ui/qt/HostChoice.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessHost.h"
#include "platform/ui/qt/QtHost.h"

namespace {

const char* const kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Sets the display variables for one case and puts the old values back afterwards.
class DisplayEnvironment {
public:
    DisplayEnvironment() {
        for (const char* name : kVariables) {
            const char* value = getenv(name);
            m_saved.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~DisplayEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(HostChoice, ADisplayIsThereWhenADisplayVariableNamesAScreen) {
    struct Case {
        const char* variable;
        const char* value;
        bool available;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {"DISPLAY", ":0", true},
        {"DISPLAY", "", false},
        {"WAYLAND_DISPLAY", "wayland-0", true},
        {"QT_QPA_PLATFORM", "xcb", true},
        // Platforms that show windows nowhere: a modal dialog there would never be answered.
        {"QT_QPA_PLATFORM", "offscreen", false},
        {"QT_QPA_PLATFORM", "offscreen:fontengine=freetype", false},
        {"QT_QPA_PLATFORM", "minimal", false},
    };
    for (const Case& c : cases) {
        DisplayEnvironment environment;
        if (c.variable != nullptr) {
            setenv(c.variable, c.value, 1);
        }
        EXPECT_EQ(ui::DisplayAvailable(), c.available)
            << (c.variable ? c.variable : "none") << "=" << (c.value ? c.value : "");
    }
}

TEST(HostChoice, TheProgramsHostBecomesTheCurrentHost) {
    int argc = 1;
    char name[] = "velto";
    char* argv[] = {name, nullptr};
    {
        DisplayEnvironment environment;
        std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
        EXPECT_NE(dynamic_cast<ui::HeadlessHost*>(host.get()), nullptr);
        EXPECT_EQ(ui::CurrentHost(), host.get());
        // Nobody sees its boxes: they go to standard error as well.
        ::testing::internal::CaptureStderr();
        host->messageBox("Dravon", "No connection to plotter", 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Dravon: No connection to plotter\n");
    }
    {
        // A display as the program sees it; Qt itself still draws on no screen.
        DisplayEnvironment environment;
        setenv("DISPLAY", ":0", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
        EXPECT_NE(dynamic_cast<ui::QtHost*>(host.get()), nullptr);
        EXPECT_EQ(ui::CurrentHost(), host.get());
        // Offscreen, nobody could press a button.
        EXPECT_FALSE(host->IsInteractive());
    }
    EXPECT_EQ(ui::CurrentHost(), nullptr);
}

}  // namespace
