#include "editor/shell/CSplashWnd.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/core/FileVersionInfo.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CDC.h"
#include "platform/ui/ResourceRegistry.h"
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

// The filter that was installed before the window showed; it is put back when it goes.
ui::InputFilter& FilterBefore() {
    static ui::InputFilter filter;
    return filter;
}

constexpr uint32_t kHideTimer = 1;
// Where the version text begins after "Version ".
constexpr size_t kVersionStart = 8;
// The texts keep this distance from the left or right edge and from the bottom.
constexpr int32_t kTextMargin = 8;
constexpr int32_t kTextBottomMargin = 7;
constexpr int32_t kFontPoints = 8;
constexpr COLORREF kSpecialBuildColor = RGB(223, 32, 32);

// The picture resource as a bitmap; false when the program has no such picture.
bool LoadPicture(uint32_t id, CBitmap& bitmap) {
    const ui::IconResource* icon = ui::FindIcon(id);
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0) {
        return false;
    }
    std::vector<COLORREF> pixels;
    pixels.reserve(icon->pixels.size());
    for (uint32_t argb : icon->pixels) {
        pixels.push_back(RGB(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                             static_cast<uint8_t>(argb)));
    }
    return bitmap.CreateBitmap(icon->width, icon->height, std::move(pixels));
}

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
    // Current before its window exists: the host paints it as soon as it is created.
    CurrentSplash() = std::move(splash);
    if (!CurrentSplash()->CreateOver(owner)) {
        CurrentSplash().reset();
        return false;
    }
    FilterBefore() = ui::SetInputFilter(&CSplashWnd::PreTranslateAppMessage);
    return true;
}

bool CSplashWnd::CreateOver(CWnd* owner) {
    // A popup without caption, exactly as large as the picture; its text is the version.
    if (!LoadPicture(editor_ids::kBitmapSplash, picture_)) {
        return false;
    }
    if (!CreatePopup(VersionText(), picture_.GetSize(), owner)) {
        return false;
    }
    if (timeoutMs_ > 0) {
        SetTimer(kHideTimer, static_cast<uint32_t>(timeoutMs_));
    }
    return true;
}

void CSplashWnd::HideSplashScreen() {
    // The object goes at the next hide: its own timer may be what hides it now.
    static std::unique_ptr<CSplashWnd> retired;
    retired = std::move(CurrentSplash());
    if (retired != nullptr) {
        ui::SetInputFilter(std::move(FilterBefore()));
        FilterBefore() = nullptr;
        retired->DestroyWindow();
    }
}

bool CSplashWnd::PreTranslateAppMessage(const ui::InputMessage& message) {
    CSplashWnd* splash = CurrentSplash().get();
    if (splash == nullptr) {
        return false;
    }
    // Only a press on the picture itself opens the web page: the same place on the main
    // window behind it is some other control.
    const bool onSplash = message.window != nullptr && message.window == splash->GetSafeHwnd();
    const CPoint at = message.point;
    if (message.kind == ui::InputKind::ButtonDown && message.button == ui::MouseButton::Left &&
        onSplash && at.x >= kWebLeft && at.x <= kWebRight && at.y >= kWebTop &&
        at.y <= kWebBottom) {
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

void CSplashWnd::OnPaint(CDC& dc) {
    dc.DrawBitmap(0, 0, picture_);
    LogFont face;
    face.height = -(kFontPoints * dc.GetDeviceCaps(LOGPIXELSY) + 36) / 72;
    face.weight = FW_BOLD;
    face.SetFaceName("MS Sans Serif");
    CFont font;
    font.CreateFontIndirect(face);
    const int32_t saved = dc.SaveDC();
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const CSize size = picture_.GetSize();
    const std::string version = VersionText();
    const CSize versionSize = dc.GetTextExtent(version);
    dc.TextOut(kTextMargin, size.cy - kTextBottomMargin - versionSize.cy, version);
    const std::string special = FileVersionInfo().GetValue("SpecialBuild");
    if (!special.empty()) {
        const std::string text = special + " - " + __DATE__;
        const CSize textSize = dc.GetTextExtent(text);
        dc.SetTextColor(kSpecialBuildColor);
        dc.TextOut(size.cx - kTextMargin - textSize.cx, size.cy - kTextBottomMargin - textSize.cy,
                   text);
    }
    dc.RestoreDC(saved);
}
