// The built job editor on a real X server, as a user starts it: with a drawing or a script on
// its command line, and ended by the system (a logout sends SIGTERM).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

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

// The drawing view's background.
constexpr uint32_t kWhite = 0xFFFFFF;

struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Where the drawing lies (what is not the view's white) in the drawing view's part of the main
// window: right of the layer list, below the bars and above the status bar. Nothing while that
// part is not painted white for the most part (the window is still coming up).
Box DrawingBox(const ScreenPicture& picture) {
    Box box{picture.width, picture.height, -1, -1};
    int64_t white = 0;
    int64_t all = 0;
    for (int y = picture.height / 5; y < picture.height * 93 / 100; ++y) {
        for (int x = picture.width / 4; x < picture.width - 8; ++x) {
            ++all;
            if (picture.At(x, y) == kWhite) {
                ++white;
                continue;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return white * 2 > all ? box : Box{};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EditorRunOnXTest : public test::XServerTest {
protected:
    // The editor's settings, temporary files and home are the test's own, one set per
    // language (a run ended here must not leave a note for the next language's run).
    XProgram::Variables Environment(const std::string& language = "C") const {
        const fs::path home = Home(language);
        return {{"VELTO_REGISTRY", (home / "registry.sqlite").string()},
                {"TMPDIR", Scratch(language).string() + "/"},
                {"HOME", home.string()},
                {"LANG", language}};
    }
    fs::path Home(const std::string& language = "C") const {
        return language == "C" ? folder.path() : folder.path() / language;
    }
    fs::path Scratch(const std::string& language = "C") const {
        fs::create_directories(Home(language) / "tmp");
        return Home(language) / "tmp";
    }
    // The editor's own folders below the scratch disk: "VeltoRun-..." (held while it runs) and
    // "Velto-..." (its undo files).
    int EditorFolders() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Scratch())) {
            const std::string name = entry.path().filename().string();
            count += name.rfind("Velto", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    bool HasUndoFolder() const {
        for (const auto& entry : fs::directory_iterator(Scratch())) {
            if (entry.path().filename().string().rfind("Velto-", 0) == 0) {
                return true;
            }
        }
        return false;
    }
    static fs::path Sample() { return XProgram::Built("Samples/Sample.dxf"); }

    // The main window once it shows the sample drawing fitted: its outline spans most of the
    // window across its width or its height. False (with the box found) when it never does.
    bool ShowsTheSampleFitted(test::XWindowId window) {
        Box last;
        const bool fitted = x->WaitForPicture(window, [&](const ScreenPicture& picture) {
            last = DrawingBox(picture);
            return last.Width() * 2 > picture.width || last.Height() * 2 > picture.height;
        });
        EXPECT_TRUE(fitted) << "the drawing covers " << last.Width() << " x " << last.Height()
                            << " pixels";
        return fitted;
    }

    test::TempFolder folder;
};

// The fit happened before the window had its size: the drawing was a speck in a corner.
TEST_F(EditorRunOnXTest, ADrawingOnTheCommandLineIsFittedToTheShownWindow) {
    for (const char* language : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        // Without the splash window, which would stand over the drawing for its first moments.
        auto velto = RunBuilt("Velto", {"/Embedding", Sample().string()}, Environment(language));
        const auto window = x->WaitForWindow("Velto - Sample");
        ASSERT_TRUE(window) << ProgramLog();
        EXPECT_TRUE(ShowsTheSampleFitted(*window));
        x->SaveScreenshot(std::string("velto-main-") + (language[0] == 'C' ? "en" : "de"));
        velto->Terminate();
    }
}

// Under a window manager the main window is shown at one size and then maximised: a drawing
// named on the command line is fitted to the maximised drawing view, as an opened job is, not
// to the view as it was before. Ctrl with the numeric pad's plus and then minus fits the work
// area to the view as it is now: the drawing stays where it was.
TEST_F(EditorRunOnXTest, UnderAWindowManagerAnImportedDrawingIsFittedToTheMaximisedView) {
    StartWindowManager();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    for (const char* language : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(language);
        auto velto = RunBuilt("Velto", {"/Embedding", Sample().string()}, Environment(language));
        const auto window = x->WaitForWindow("Velto - Sample");
        ASSERT_TRUE(window) << ProgramLog();
        // What the window shows once it has settled (two looks in a row see the same).
        const auto settled = [&] {
            std::optional<ScreenPicture> picture;
            std::optional<ScreenPicture> before;
            const auto giveUp = std::chrono::steady_clock::now() + 30s;
            do {
                before = picture;
                std::this_thread::sleep_for(200ms);
                picture = x->GrabWindow(*window);
            } while ((!picture || !before || before->pixels != picture->pixels ||
                      DrawingBox(*picture).Width() <= 1) &&
                     std::chrono::steady_clock::now() < giveUp);
            return picture ? DrawingBox(*picture) : Box{};
        };
        ASSERT_TRUE(x->WaitForPicture(*window, [](const ScreenPicture& picture) {
            return DrawingBox(picture).Width() > 1;
        })) << "no drawing shown";
        const Box shown = settled();
        x->SaveScreenshot(std::string("velto-imported-") + (language[0] == 'C' ? "en" : "de"));
        x->Activate(*window);
        x->TapKey(XK_KP_Add, {XK_Control_L});
        x->TapKey(XK_KP_Subtract, {XK_Control_L});
        const Box fitted = settled();
        // The same within a scroll bar's width (the keys' fit is made while the zoomed-in
        // view's bars still take their room); a fit to the window before it was maximised
        // differs by a quarter and more.
        const int across = fitted.Width() / 25;
        const int down = fitted.Height() / 25;
        EXPECT_NEAR(shown.left, fitted.left, across);
        EXPECT_NEAR(shown.top, fitted.top, down);
        EXPECT_NEAR(shown.Width(), fitted.Width(), across);
        EXPECT_NEAR(shown.Height(), fitted.Height(), down);
        velto->Terminate();
    }
}

// A job whose name holds a euro sign shows it in the window title (the name is valid UTF-8 and
// the font has the sign): the title the desktop gets is the file's own name.
TEST_F(EditorRunOnXTest, AJobNameWithAEuroSignShowsItInTheTitle) {
    const fs::path job = folder.path() / "Plan 5 \xE2\x82\xAC.Vtj";
    fs::copy_file(fs::path(VELTO_TEST_DATA) / "document/jobs/good.Vtj", job);
    auto velto = RunBuilt("Velto", {"/Embedding", job.string()}, Environment());
    const auto window = x->WaitForWindow("Velto - Plan 5 \xE2\x82\xAC.Vtj");
    EXPECT_TRUE(window) << ProgramLog();
    if (!window) {
        const auto shown = x->WaitForWindow("Velto - Plan 5 _.Vtj", 1s);
        EXPECT_FALSE(shown) << "the euro sign shows as \"_\"";
    }
    velto->Terminate();
}

// Logging out ends the editor with SIGTERM: the changed job is kept beside its file, the
// scratch folders with the undo files go, and the next start says where the job was kept.
TEST_F(EditorRunOnXTest, EndedByTheSystemTheEditorKeepsAChangedJobAndLeavesNoScratchFiles) {
    const fs::path job = folder.path() / "Plan.Vtj";
    fs::copy_file(fs::path(VELTO_TEST_DATA) / "document/jobs/good.Vtj", job);
    // The script opens the job and adds a mark to it: changed, not saved.
    const fs::path script =
        folder.write("Make.txt", "Qax velto script\nOpen Plan.Vtj\nRegMark 5, 5, Marks\n");
    {
        // Without the splash window, which would take the first key.
        auto velto = RunBuilt("Velto", {"/Embedding", script.string()}, Environment());
        const auto window = x->WaitForWindow("Velto - Plan.Vtj");
        ASSERT_TRUE(window) << ProgramLog();
        // The user removes every curve: the undo record goes into a scratch file.
        x->Activate(*window);
        x->TapKey(XK_a, {XK_Control_L});
        x->TapKey(XK_a, {XK_Control_L, XK_Shift_L});
        x->TapKey(XK_Delete);
        const auto question = x->WaitForWindow("Velto");
        ASSERT_TRUE(question) << ProgramLog();
        x->Activate(*question);
        x->TapKey(XK_Return);
        ASSERT_TRUE(x->WaitUntilGone(*question));
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!HasUndoFolder() && std::chrono::steady_clock::now() < giveUp) {
            x->Sync();
        }
        EXPECT_TRUE(HasUndoFolder());
        const std::optional<int> code = velto->Terminate();
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, 128 + 15);
    }
    EXPECT_EQ(EditorFolders(), 0);
    const fs::path kept = folder.path() / "Plan (recovered).Vtj";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadFile(kept).substr(0, 13), "\x0CWorkAreaMinX");
    EXPECT_EQ(ReadFile(job), ReadFile(fs::path(VELTO_TEST_DATA) / "document/jobs/good.Vtj"));

    // The next start tells where the job went; ended again while it says so, it ends at once
    // and leaves nothing behind.
    auto again = RunBuilt("Velto", {"/Embedding"}, Environment());
    const auto told = x->WaitForWindow("Velto");
    ASSERT_TRUE(told) << ProgramLog();
    EXPECT_TRUE(x->WaitForPicture(*told, [](const ScreenPicture& picture) {
        return picture.Count(0x000000) * 2 < int64_t(picture.width) * picture.height;
    }));
    x->SaveScreenshot("velto-recovered-told");
    const std::optional<int> code = again->Terminate();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 128 + 15);
    EXPECT_EQ(EditorFolders(), 0);
}

// The pixels where two pictures of the same window differ.
std::vector<size_t> Differing(const ScreenPicture& a, const ScreenPicture& b) {
    std::vector<size_t> at;
    if (a.pixels.size() != b.pixels.size()) {
        return at;
    }
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) {
            at.push_back(i);
        }
    }
    return at;
}

// Options > Plotter Connection runs the production program's port dialog and waits for it: the
// editor meanwhile paints (the menu it came from goes from the screen) and drops what is typed
// into it, and Cancel in the port dialog ends it without a second box.
// Not run until it is reliable: in one of six release runs the editor's window did not show
// again what was under the menu within the wait, for a cause not yet found.
TEST_F(EditorRunOnXTest, DISABLED_WhileThePortDialogIsOpenTheEditorPaintsAndTakesNoKeys) {
    auto velto = RunBuilt("Velto", {"/Embedding", Sample().string()}, Environment());
    const auto window = x->WaitForWindow("Velto - Sample");
    ASSERT_TRUE(window) << ProgramLog();
    ASSERT_TRUE(ShowsTheSampleFitted(*window));
    x->Activate(*window);
    const std::optional<ScreenPicture> before = x->GrabWindow(*window);
    ASSERT_TRUE(before);

    // The Options menu: where it covers the window, the pixels change.
    x->TapKey(XK_o, {XK_Alt_L});
    std::vector<size_t> menu;
    ASSERT_TRUE(x->WaitForPicture(*window, [&](const ScreenPicture& picture) {
        menu = Differing(*before, picture);
        return menu.size() > 2000;
    })) << "the Options menu did not open";
    x->TapKey(XK_c);  // Plotter Connection
    const auto ports = x->WaitForPaintedWindow("Comm port Options");
    ASSERT_TRUE(ports) << ProgramLog();

    // The menu has gone from the editor's window: it shows again what was under it.
    size_t restored = 0;
    const bool repainted = x->WaitForPicture(*window, [&](const ScreenPicture& picture) {
        restored = 0;
        for (size_t at : menu) {
            restored += picture.pixels[at] == before->pixels[at] ? 1 : 0;
        }
        // Most of it: the window's bars are drawn greyed while it takes no input.
        return restored * 3 >= menu.size() * 2;
    });
    x->SaveScreenshot("velto-waits-for-port-dialog");
    EXPECT_TRUE(repainted) << "the editor's window did not paint while it waited: " << restored
                           << " of " << menu.size() << " pixels under the menu shown again";

    // Keys typed into the editor meanwhile (Options > File location) are dropped.
    x->Activate(*window);
    x->TapKey(XK_o, {XK_Alt_L});
    x->TapKey(XK_f);
    x->Sync();

    // Cancel in the port dialog: no box says that nothing changed, and the editor takes keys
    // again.
    x->Activate(*ports);
    x->TapKey(XK_Escape);
    ASSERT_TRUE(x->WaitUntilGone(*ports));
    std::optional<test::XWindowId> language;
    const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
    while (!language && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_TRUE(x->FindWindows("Dravon").empty())
            << "a second box came after Cancel in the port dialog";
        x->Activate(*window);
        x->TapKey(XK_o, {XK_Alt_L});
        x->TapKey(XK_l);  // Options > Language
        language = x->WaitForWindow("Language", 3s);
    }
    ASSERT_TRUE(language) << "the editor took no keys after the port dialog ended\n"
                          << ProgramLog();
    EXPECT_TRUE(x->FindWindows("File location").empty())
        << "keys typed while the editor waited ran afterwards";
    x->Activate(*language);
    x->TapKey(XK_Escape);
    ASSERT_TRUE(x->WaitUntilGone(*language));
    const std::optional<int> code = velto->Terminate();
    ASSERT_TRUE(code);
}

}  // namespace
