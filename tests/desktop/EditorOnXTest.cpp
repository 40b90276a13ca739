// The built job editor on a real X server, as a user starts it: with a drawing or a script on
// its command line, and ended by the system (a logout sends SIGTERM).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/XServerTest.h"

// Xlib last: its macros (None, Bool) would rename what the headers above declare.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using test::ScreenPicture;
using test::XProgram;

// The drawing's colour (the sample's layers keep the default black).
constexpr uint32_t kCurveBlack = 0x000000;

struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Where the pixels of the colour lie in the drawing view's part of the main window: right of
// the layer list, below the bars and above the status bar.
Box DrawingBox(const ScreenPicture& picture, uint32_t rgb) {
    Box box{picture.width, picture.height, -1, -1};
    for (int y = picture.height / 5; y < picture.height * 93 / 100; ++y) {
        for (int x = picture.width / 4; x < picture.width - 8; ++x) {
            if (picture.at(x, y) == rgb) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EditorOnXTest : public test::XServerTest {
protected:
    // The editor's settings, temporary files and home are the test's own.
    XProgram::Variables Environment(const std::string& language = "C") const {
        return {{"VELTO_REGISTRY", (folder.path() / "registry.sqlite").string()},
                {"TMPDIR", Scratch().string() + "/"},
                {"HOME", folder.path().string()},
                {"LANG", language}};
    }
    fs::path Scratch() const {
        fs::create_directories(folder.path() / "tmp");
        return folder.path() / "tmp";
    }
    // The editor's own folders below the scratch disk (its lock and its undo files).
    int EditorFolders() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Scratch())) {
            const std::string name = entry.path().filename().string();
            count += name.rfind("Velto", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    static fs::path Sample() { return XProgram::Built("Samples/Sample.dxf"); }

    // The main window once it shows the sample drawing fitted: its outline spans most of the
    // window across its width or its height. False (with the box found) when it never does.
    bool ShowsTheSampleFitted(test::XWindowId window) {
        Box last;
        const bool fitted = x->WaitForPicture(window, [&](const ScreenPicture& picture) {
            last = DrawingBox(picture, kCurveBlack);
            return last.width() * 2 > picture.width || last.height() * 2 > picture.height;
        });
        EXPECT_TRUE(fitted) << "the drawing covers " << last.width() << " x " << last.height()
                            << " pixels";
        return fitted;
    }

    test::TempFolder folder;
};

// The fit happened before the window had its size: the drawing was a speck in a corner.
TEST_F(EditorOnXTest, ADrawingOnTheCommandLineIsFittedToTheShownWindow) {
    for (const char* language : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        auto velto = RunBuilt("Velto", {Sample().string()}, Environment(language));
        const auto window = x->WaitForWindow("Velto - Sample");
        ASSERT_TRUE(window) << ProgramLog();
        EXPECT_TRUE(ShowsTheSampleFitted(*window));
        x->SaveScreenshot(std::string("velto-main-") + (language[0] == 'C' ? "en" : "de"));
        velto->Terminate();
    }
}

// Logging out ends the editor with SIGTERM: the changed job is kept beside its file, the
// scratch folders go, and the next start says where the job was kept.
TEST_F(EditorOnXTest, EndedByTheSystemTheEditorKeepsAChangedJobAndLeavesNoScratchFiles) {
    fs::copy_file(Sample(), folder.path() / "Card.dxf");
    fs::copy_file(XProgram::Built("Samples/Sample.prm"), folder.path() / "Plan.prm");
    // The script opens the job and imports a drawing into it: changed, not saved.
    const fs::path script = folder.write(
        "Make.txt", "Qax velto script\nSystemUnits mm\nOpen Plan.prm\nImportDxf Card.dxf\n");
    {
        auto velto = RunBuilt("Velto", {script.string()}, Environment());
        const auto window = x->WaitForWindow("Velto - Plan.prm");
        ASSERT_TRUE(window) << ProgramLog();
        ASSERT_TRUE(ShowsTheSampleFitted(*window));
        EXPECT_GE(EditorFolders(), 1);
        const std::optional<int> code = velto->Terminate();
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, 128 + 15);
    }
    EXPECT_EQ(EditorFolders(), 0);
    const fs::path kept = folder.path() / "Plan (recovered).prm";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadFile(kept).substr(0, 13), "\x0CWorkAreaMinX");
    EXPECT_EQ(ReadFile(folder.path() / "Plan.prm"),
              ReadFile(XProgram::Built("Samples/Sample.prm")));

    // The next start tells where the job went, once.
    auto again = RunBuilt("Velto", {}, Environment());
    const auto told = x->WaitForWindow("Velto");
    ASSERT_TRUE(told) << ProgramLog();
    x->SaveScreenshot("velto-recovered");
    x->Activate(*told);
    x->TapKey(XK_Return);
    EXPECT_TRUE(x->WaitUntilGone(*told));
    EXPECT_TRUE(x->WaitForWindow("Velto - Untitled"));
    again->Terminate();
}

}  // namespace
