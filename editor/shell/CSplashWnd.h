#pragma once

// The picture with the program's version that shows while the main window comes up (1500 ms,
// or until a key or mouse press), and without a time-out as the About box. At most one exists.
#include <cstdint>
#include <string>

#include "platform/ui/CPopupWnd.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/InputFilter.h"

class CSplashWnd : public CPopupWnd {
public:
    // Whether splash windows are wanted in this run (not when started embedded or automated).
    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();
    // Shows the window over owner unless splash windows are off or one is shown already.
    // timeoutMs 0: it stays until a key or mouse press. True when it was shown.
    static bool ShowSplashScreen(CWnd* owner, int32_t timeoutMs);
    // The window shown now, or none.
    static CSplashWnd* Current();
    // Every key and mouse-button press of the program while the window is shown (the input
    // filter it installs meanwhile): a key or button press hides it and is consumed (true); a
    // left press on the web address printed in the picture first opens the web page.
    static bool PreTranslateAppMessage(const ui::InputMessage& message);
    // Hides the window shown now.
    static void HideSplashScreen();

    // The version text painted on the picture: "Version " and the program's FileVersion,
    // shortened ("5, 2, 4, 0" gives "Version 5.2.4").
    static std::string VersionText();

    ~CSplashWnd() override;
    void OnTimer(uint32_t timerId) override;
    // The picture, the version text at the bottom left and, for a special build, its name and
    // build date at the bottom right.
    void OnPaint(CDC& dc) override;

    // The picture's size and where the web address is printed on it.
    static constexpr int32_t kWidth = 602;
    static constexpr int32_t kHeight = 452;
    static constexpr int32_t kWebLeft = 332;
    static constexpr int32_t kWebRight = 509;
    static constexpr int32_t kWebTop = 380;
    static constexpr int32_t kWebBottom = 391;

private:
    explicit CSplashWnd(int32_t timeoutMs) : timeoutMs_(timeoutMs) {}
    bool CreateOver(CWnd* owner);

    CBitmap picture_;
    int32_t timeoutMs_;
};

// "Version " and the stored value, commas made points, blanks dropped, a last part of one
// digit dropped when it is 0 ("5, 2, 0, 0" gives "Version 5.2").
std::string ShortenVersionText(const std::string& text);
