#pragma once

// CToolBar: the row of buttons under a frame's menu bar. Each button sends its command; the
// frame greys and checks the buttons through the commands' update handlers at every idle
// pass. A button's tooltip is the second line of its command's string, its fly-by prompt (for
// the prompt line of the status bar) the first. The bar is model state: a host shows it in
// its frame with the pictures of the bitmap of the toolbar's id.
#include <cstdint>
#include <string>
#include <vector>

struct ToolBarButton {
    uint32_t commandId = 0;  // 0: a gap between groups
    int32_t image = -1;      // the picture's index in the bitmap strip (-1 for a gap)
    bool enabled = true;
    bool checked = false;
    std::string tooltip;
    std::string prompt;
};

class CToolBar {
public:
    // The buttons of the toolbar resource and the texts of their commands in the current
    // language. False when there is no such toolbar or no bitmap of its id.
    bool LoadToolBar(uint32_t resourceId);
    uint32_t GetBitmapId() const { return bitmapId_; }
    int32_t ButtonWidth() const { return buttonWidth_; }
    int32_t ButtonHeight() const { return buttonHeight_; }

    const std::vector<ToolBarButton>& Buttons() const { return buttons_; }
    // The index of the command's button, -1 when the bar has none.
    int32_t CommandToIndex(uint32_t commandId) const;
    void SetButtonState(int32_t index, bool enabled, bool checked);

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);

    // Whether a button or the visibility changed since the last call (a host redraws then).
    bool TakeChanged();

private:
    std::vector<ToolBarButton> buttons_;
    uint32_t bitmapId_ = 0;
    int32_t buttonWidth_ = 16;
    int32_t buttonHeight_ = 15;
    bool visible_ = true;
    bool changed_ = true;
};
