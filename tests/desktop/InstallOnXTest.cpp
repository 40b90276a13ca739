// The built installer on a real X server, started from a medium of the test's own: its window
// stays on the screen while the setup program works, until the result is told, and its own
// read-me window opens at the top of the text with nothing selected.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "install/core/CInstallApp.h"
#include "tests/support/HangMargin.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XServerTest.h"

// Xlib last: its macros (None, Bool) would rename what the headers above declare.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using test::ScreenPicture;
using test::XProgram;

constexpr char kDialogCaption[] = "Velto Installation";
constexpr int32_t kGermanLocale = 0x407;
constexpr uint32_t kWhite = 0xFFFFFF;

// A pixel of the selection's highlight: clearly blue, as the toolkit's palettes draw it.
bool IsHighlight(uint32_t rgb) {
    const int red = static_cast<int>(rgb >> 16 & 0xFF);
    const int green = static_cast<int>(rgb >> 8 & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    return blue > 150 && blue > red + 60 && blue > green + 20;
}

// The pixels of the text's strokes in the rows above bottom (what is much darker than the
// field's white, its smoothed edges included).
int64_t DarkPixelsIn(const ScreenPicture& picture, int bottom) {
    int64_t count = 0;
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t rgb = picture.At(x, y);
            count += ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 0x80 ? 1 : 0;
        }
    }
    return count;
}

int64_t HighlightPixels(const ScreenPicture& picture) {
    int64_t count = 0;
    for (uint32_t rgb : picture.pixels) {
        count += IsHighlight(rgb) ? 1 : 0;
    }
    return count;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

class InstallOnX : public test::XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The installer finds its medium where it lies: a copy of it at the medium's root.
        fs::create_directories(Medium());
        fs::copy_file(XProgram::Built("Install"), Medium() / "Install");
        fs::permissions(Medium() / "Install", fs::perms::owner_all);
        // The setup program says it has started and goes on once the test lets it.
        folder.write("medium/Velto/Setup",
                     "#!/bin/sh\n"
                     ": > '" +
                         Started().string() +
                         "'\n"
                         "while [ ! -e '" +
                         Go().string() + "' ]; do sleep 0.05; done\n");
        folder.write("medium/Extra/notes.txt", "notes");
        // A desktop where no program opens text files: Help shows the installer's own window.
        folder.write("tools/xdg-open", "#!/bin/sh\nexit 3\n");
        fs::permissions(folder.path() / "tools/xdg-open", fs::perms::owner_all);
    }

    fs::path Medium() const { return folder.path() / "medium"; }
    fs::path Started() const { return folder.path() / "setup-started"; }
    fs::path Go() const { return folder.path() / "setup-go"; }
    fs::path Programs() const { return folder.path() / "programs"; }

    std::unique_ptr<XProgram> RunInstaller(const std::string& language) {
        const char* path = std::getenv("PATH");
        return std::make_unique<XProgram>(
            server->DisplayName(), Medium() / "Install", std::vector<std::string>{},
            XProgram::Variables{
                {"LANG", language},
                {"LC_ALL", ""},
                {"LC_MESSAGES", ""},
                {"PATH", (folder.path() / "tools").string() + ":" + (path ? path : "/usr/bin")}},
            folder.path() / ("install-" + language + ".log"));
    }
    std::string InstallerLog(const std::string& language) const {
        const fs::path log = folder.path() / ("install-" + language + ".log");
        return Exists(log) ? test::readFile(log) : std::string();
    }

    static std::string Shot(const std::string& name, const std::string& language) {
        return "install-" + name + (language[0] == 'C' ? "-en" : "-de");
    }

    test::TempFolder folder;
};

// Continue: while the setup program works, the installer's window stays on the screen, painted;
// it goes only once the result has been told and answered.
TEST_F(InstallOnX, TheWindowStaysWhileTheSetupProgramWorks) {
    for (const char* language : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        WriteSetting(shared_settings::kLocale, language[0] == 'C' ? 0 : kGermanLocale);
        std::error_code ignored;
        fs::remove(Started(), ignored);
        fs::remove(Go(), ignored);
        auto install = RunInstaller(language);
        ASSERT_TRUE(install->Started()) << install->Error();
        const std::optional<test::XWindowId> dialog = x->WaitForPaintedWindow(kDialogCaption);
        ASSERT_TRUE(dialog) << InstallerLog(language);
        x->SaveScreenshot(Shot("dialog", language));
        x->Activate(*dialog);
        x->TapKey(XK_Return);  // Continue

        const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
        while (!Exists(Started()) && std::chrono::steady_clock::now() < giveUp) {
            x->Sync();
        }
        ASSERT_TRUE(Exists(Started())) << "the setup program did not start\n"
                                       << InstallerLog(language);
        // The setup program runs: the installer's window is there, and painted.
        const std::optional<test::XWindowId> working = x->WaitForPaintedWindow(kDialogCaption);
        ASSERT_TRUE(working) << "no window of the installer while the setup program works";
        x->SaveScreenshot(Shot("working", language));

        // The setup records the folder and ends: the result is told over the window.
        fs::create_directories(Programs());
        WriteSetting(kProgramPath, Programs().string() + "/");
        folder.write("setup-go", "");
        std::optional<test::XWindowId> result;
        const auto resultDue = std::chrono::steady_clock::now() + test::kHangMargin;
        while (!result && std::chrono::steady_clock::now() < resultDue) {
            for (test::XWindowId window : x->FindWindows("Install")) {
                result = window;
            }
            x->Sync();
        }
        ASSERT_TRUE(result) << InstallerLog(language);
        ASSERT_TRUE(x->WaitForPaintedWindow("Install"));
        EXPECT_FALSE(x->FindWindows(kDialogCaption).empty())
            << "the window went before the result was told";
        x->SaveScreenshot(Shot("result", language));
        x->Activate(*result);
        x->TapKey(XK_Return);
        EXPECT_EQ(install->WaitForExit(test::kHangMargin), 0) << InstallerLog(language);
        EXPECT_EQ(test::readFile(Programs() / "notes.txt"), "notes");
    }
}

// Help where no program opens text files: the read-me window shows the start of the text, and
// nothing of it is selected.
TEST_F(InstallOnX, TheReadMeOpensAtTheTopWithNothingSelected) {
    // Three dense lines at the top, then many lines of dots: the top shows black.
    std::string readMe;
    for (int line = 0; line < 3; ++line) {
        readMe += std::string(60, 'M') + "\n";
    }
    for (int line = 0; line < 300; ++line) {
        readMe += ".\n";
    }
    folder.write("medium/ReadMe.txt", readMe);
    for (const char* language : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        WriteSetting(shared_settings::kLocale, language[0] == 'C' ? 0 : kGermanLocale);
        auto install = RunInstaller(language);
        ASSERT_TRUE(install->Started()) << install->Error();
        const std::optional<test::XWindowId> dialog = x->WaitForPaintedWindow(kDialogCaption);
        ASSERT_TRUE(dialog) << InstallerLog(language);
        x->Activate(*dialog);
        x->TapKey(XK_h, {XK_Alt_L});  // Help
        const std::optional<test::XWindowId> window = x->WaitForPaintedWindow("ReadMe.txt");
        ASSERT_TRUE(window) << InstallerLog(language);
        // The text has been put in: its dense first lines, or the dots of its end.
        int64_t black = 0;
        int64_t selected = 0;
        // (The focused button's frame is drawn in the highlight's colour too.)
        const bool shown = x->WaitForPicture(*window, [&](const ScreenPicture& picture) {
            black = DarkPixelsIn(picture, picture.height / 3);
            selected = HighlightPixels(picture);
            // Painted (not the black of a window not drawn yet), with the text in it.
            const bool painted =
                picture.Count(kWhite) * 4 > int64_t(picture.width) * picture.height;
            return painted && (black > 1000 || selected > 1000);
        });
        x->SaveScreenshot(Shot("readme", language));
        ASSERT_TRUE(shown) << "the read-me window shows no text";
        EXPECT_GT(black, 1000) << "the window does not show the start of the text";
        EXPECT_LT(selected, 1000) << "text is selected";
        x->Activate(*window);
        x->TapKey(XK_Escape);
        ASSERT_TRUE(x->WaitUntilGone(*window));
        x->Activate(*dialog);
        x->TapKey(XK_Escape);  // Exit
        EXPECT_EQ(install->WaitForExit(test::kHangMargin), 0) << InstallerLog(language);
    }
}

}  // namespace
