#include "editor/shell/CSplashWnd.h"

#include <memory>

#include "common/core/FileVersionInfo.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/AppGlobals.h"
#include "resources/editor/EditorIds.h"

namespace {

bool& SplashEnabled() {
    static bool enabled = true;
    return enabled;
}

std::unique_ptr<CSplashWnd>& CurrentSplash() {
    static std::unique_ptr<CSplashWnd> splash;
    return splash;
}

constexpr uint32_t kHideTimer = 1;
// Where the version text begins after "Version ".
constexpr size_t kVersionStart = 8;

}  // namespace

std::string ShortenVersionText(const std::string& given) {
    std::string text = given;
    size_t i = kVersionStart;
    while (i < text.size()) {
        if (text[i] == ',') {
            text[i] = '.';
        }
        if (text[i] == ' ') {
            text.erase(i, 1);
        }
        if (text.size() >= 2 && text[text.size() - 2] == '.') {
            text.resize(text.size() - 2);
        }
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
            text.resize(text.size() - 2);
        }
        ++i;
    }
    return text;
}

std::string CSplashWnd::VersionText() {
    return ShortenVersionText("Version " + FileVersionInfo().GetValue("FileVersion"));
}

void CSplashWnd::EnableSplashScreen(bool enable) {
    SplashEnabled() = enable;
}

bool CSplashWnd::IsSplashScreenEnabled() {
    return SplashEnabled();
}

CSplashWnd* CSplashWnd::Current() {
    return CurrentSplash().get();
}

bool CSplashWnd::ShowSplashScreen(CWnd* owner, int32_t timeoutMs) {
    if (!SplashEnabled() || CurrentSplash() != nullptr) {
        return false;
    }
    std::unique_ptr<CSplashWnd> splash(new CSplashWnd(timeoutMs));
    if (!splash->CreateOver(owner)) {
        return false;
    }
    CurrentSplash() = std::move(splash);
    return true;
}

bool CSplashWnd::CreateOver(CWnd* owner) {
    // A popup without caption, exactly as large as the picture; its text is the version.
    if (!CreateTopLevel(VersionText())) {
        return false;
    }
    MoveWindow(0, 0, kWidth, kHeight);
    if (timeoutMs_ > 0) {
        SetTimer(kHideTimer, static_cast<uint32_t>(timeoutMs_));
    }
    (void)owner;
    return true;
}

void CSplashWnd::HideSplashScreen() {
    // The object goes at the next hide: its own timer may be what hides it now.
    static std::unique_ptr<CSplashWnd> retired;
    retired = std::move(CurrentSplash());
    if (retired != nullptr) {
        retired->DestroyWindow();
    }
}

bool CSplashWnd::PreTranslateKeyOrClick(bool leftButton, int32_t x, int32_t y) {
    if (CurrentSplash() == nullptr) {
        return false;
    }
    if (leftButton && x >= kWebLeft && x <= kWebRight && y >= kWebTop && y <= kWebBottom) {
        if (auto* frame = dynamic_cast<CMainFrame*>(ui::MainWindow())) {
            frame->DispatchCommand(editor_ids::kCmdWebPage);
        }
    }
    HideSplashScreen();
    return true;
}

CSplashWnd::~CSplashWnd() = default;

void CSplashWnd::OnTimer(uint32_t timerId) {
    if (timerId == kHideTimer && CurrentSplash().get() == this) {
        KillTimer(kHideTimer);
        HideSplashScreen();
    }
}
