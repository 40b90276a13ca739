// The splash window: its picture (bitmap 102) with the web address where a click opens the web
// page, the version text painted on it, its time-out, and the presses that hide it.
#include "editor/shell/CSplashWnd.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CMainFrame.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/headless/RecordingDC.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(SplashVersionTest, VersionTextIsShortened) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"5, 2, 4, 0", "Version 5.2.4"},
        {"5, 2, 0, 0", "Version 5.2"},
        {"5, 2, 4, 12", "Version 5.2.4.12"},
        {"5, 2, 4, 1", "Version 5.2.4"},  // a last part of one digit goes
        {"5, 2, 14, 0", "Version 5.2.14"},
        {"", "Version "},
        {"7", "Version 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenVersionText(std::string("Version ") + c.stored), c.shown) << c.stored;
    }
}

class SplashTest : public test::HeadlessUiTest {
protected:
    // An embedded start earlier in the process may have switched the splash off.
    SplashTest() { CSplashWnd::EnableSplashScreen(true); }
    ~SplashTest() override {
        CSplashWnd::HideSplashScreen();
        SetShellOpener("");
    }

    // A stand-in for xdg-open that notes what it was asked to open.
    void UseOpener() {
        const fs::path opener = folder.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                                                           Opened().string() + "\"\nexit 0\n");
        fs::permissions(opener, fs::perms::owner_all);
        SetShellOpener(opener.string());
    }
    fs::path Opened() const { return folder.path() / "opened.txt"; }
    std::string OpenedText() const {
        std::ifstream in(Opened());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static ui::InputMessage Press(ui::InputKind kind, ui::MouseButton button, CPoint at,
                                  ui::WindowState* window) {
        ui::InputMessage message;
        message.kind = kind;
        message.button = button;
        message.point = at;
        message.window = window;
        return message;
    }

    test::TempFolder folder;
};

TEST_F(SplashTest, ThePictureIsOurOwnWithTheWebAddressInItsClickArea) {
    const ui::IconResource* picture = ui::FindIcon(editor_ids::kBitmapSplash);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, CSplashWnd::kWidth);
    ASSERT_EQ(picture->height, CSplashWnd::kHeight);
    ASSERT_EQ(picture->pixels.size(), size_t{602} * 452);
    // The address is drawn in its own colour, and only inside the area a click opens it from.
    constexpr uint32_t kAddressColor = 0xFF1F4FC0u;
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < picture->height; ++y) {
        for (int32_t x = 0; x < picture->width; ++x) {
            const uint32_t pixel = picture->pixels[size_t(y) * size_t(picture->width) + size_t(x)];
            EXPECT_EQ(pixel >> 24, 0xFFu) << x << "," << y;  // no transparent pixel
            if (pixel != kAddressColor) {
                continue;
            }
            const bool inArea = x >= CSplashWnd::kWebLeft && x <= CSplashWnd::kWebRight &&
                                y >= CSplashWnd::kWebTop && y <= CSplashWnd::kWebBottom;
            ++(inArea ? inside : outside);
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(SplashTest, TheWindowIsThePictureWithTheVersionAndGoesAfterItsTimeOut) {
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(nullptr, 1500));
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetPopupSize(), (CSize{602, 452}));
    EXPECT_TRUE(host.timerActive(*splash, 1));
    EXPECT_EQ(host.timerInterval(*splash, 1), 1500u);

    ui::RecordingDC dc;
    splash->OnPaint(dc);
    const auto bitmaps = dc.recordsOf(ui::DcOp::DrawBitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].points.at(0), (CPoint{0, 0}));
    EXPECT_EQ(bitmaps[0].bitmapSize, (CSize{602, 452}));
    // Without a special build only the version text is drawn: 8 pixels from the left, its
    // bottom 7 above the window's, bold, in black.
    const auto texts = dc.recordsOf(ui::DcOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, CSplashWnd::VersionText());
    EXPECT_EQ(texts[0].text.rfind("Version ", 0), 0u);
    // 8 points at 96 dots per inch, rounded; the recording measures a line that high.
    EXPECT_EQ(texts[0].state.font.height, -11);
    EXPECT_EQ(texts[0].points.at(0), (CPoint{8, 452 - 7 - 11}));
    EXPECT_EQ(texts[0].state.font.weight, 700);
    EXPECT_EQ(texts[0].state.textColor, RGB(0, 0, 0));

    // A second request while it shows is ignored; the timer's tick ends it.
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(nullptr, 0));
    EXPECT_EQ(CSplashWnd::Current(), splash);
    host.fireTimer(*splash, 1);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(ui::HasInputFilter());
}

TEST_F(SplashTest, AnyKeyOrButtonHidesItAndIsTakenAndOnlyTheAddressOpensThePage) {
    UseOpener();
    WriteRegistryString("www.maker.example", "WebAddress", "Options");
    mySpecialDocManager manager;
    CCorvaneDoc document(doctest::PlotterFile());
    manager.SetDocument(&document);
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(document));
    struct Case {
        ui::InputKind kind;
        ui::MouseButton button;
        CPoint at;
        bool onSplash;
        bool opensPage;
    };
    const Case cases[] = {
        {ui::InputKind::KeyDown, ui::MouseButton::None, {0, 0}, false, false},
        {ui::InputKind::ButtonDown, ui::MouseButton::Right, {400, 385}, true, false},
        {ui::InputKind::ButtonDown, ui::MouseButton::Middle, {10, 10}, false, false},
        {ui::InputKind::ButtonDown, ui::MouseButton::Left, {331, 385}, true, false},
        {ui::InputKind::ButtonDown, ui::MouseButton::Left, {400, 392}, true, false},
        // The same place on the main window behind it is not the address.
        {ui::InputKind::ButtonDown, ui::MouseButton::Left, {400, 385}, false, false},
        {ui::InputKind::ButtonDown, ui::MouseButton::Left, {332, 380}, true, true},
        {ui::InputKind::ButtonDown, ui::MouseButton::Left, {509, 391}, true, true},
    };
    std::string expected;
    for (const Case& c : cases) {
        ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&frame, 0));
        CSplashWnd* splash = CSplashWnd::Current();
        EXPECT_FALSE(host.timerActive(*splash, 1));  // About: no time-out
        ui::WindowState* window = c.onSplash ? splash->GetSafeHwnd() : frame.GetSafeHwnd();
        EXPECT_TRUE(ui::FilterInput(Press(c.kind, c.button, c.at, window)));
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        expected += c.opensPage ? "http://www.maker.example\n" : "";
        // The page opens beside the editor: its opener's note comes when it has run.
        EXPECT_TRUE(PumpUntil([&] { return OpenedText() == expected; }))
            << c.at.x << "," << c.at.y << ": " << OpenedText();
        // Once it is gone, presses go where they were meant to.
        EXPECT_FALSE(ui::FilterInput(Press(c.kind, c.button, c.at, window)));
    }
}

TEST_F(SplashTest, WithoutItsPictureNoWindowIsMade) {
    ui::RemoveProgramResources();
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(nullptr, 1500));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(ui::HasInputFilter());
}

}  // namespace
