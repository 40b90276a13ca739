/*
 * Builds a row of buttons from a toolbar resource and tracks their state for a host that polls for
 * changes. LoadToolBar fills the list, then the frame finds a button with CommandToIndex and sets
 * it with SetButtonState. Setting the same state again does not raise the flag, so repeated idle
 * updates cause no redraw.
 */
#include "platform/ui/CToolBar.h"

#include "platform/ui/BarResources.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/ResourceRegistry.h"

namespace {

// The command string's lines: the prompt, then the tooltip.
void SplitCommandString(uint32_t commandId, std::string& prompt, std::string& tooltip) {
    std::string text;
    if (!ui::FindString(commandId, text)) {
        return;
    }
    const size_t lineEnd = text.find('\n');
    // "Open a file\nOpen" gives the prompt "Open a file" and the tooltip "Open"; without a line
    // break the whole text is the prompt.
    prompt = text.substr(0, lineEnd);
    tooltip = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
}

}  // namespace

bool CToolBar::LoadToolBar(uint32_t resourceId) {
    const ui::ToolBarResource* resource = ui::FindToolBar(resourceId);
    // Both checks come before the list is cleared, so a failed load keeps the old buttons.
    if (resource == nullptr || ui::FindIcon(resourceId) == nullptr) {
        return false;
    }
    buttons_.clear();
    int32_t image = 0;
    for (uint32_t command : resource->commands) {
        ToolBarButton button;
        button.commandId = command;
        if (command != 0) {
            // Gaps use up no picture: commands 5, 0, 7 get images 0, -1, 1.
            button.image = image++;
            SplitCommandString(command, button.prompt, button.tooltip);
        }
        buttons_.push_back(button);
    }
    bitmapId_ = resourceId;
    buttonWidth_ = resource->buttonWidth;
    buttonHeight_ = resource->buttonHeight;
    changed_ = true;
    return true;
}

int32_t CToolBar::CommandToIndex(uint32_t commandId) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // 0 marks a gap, so it never matches a button.
        if (commandId != 0 && buttons_[i].commandId == commandId) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CToolBar::SetButtonState(int32_t index, bool enabled, bool checked) {
    if (index < 0 || index >= static_cast<int32_t>(buttons_.size())) {
        return;
    }
    ToolBarButton& button = buttons_[static_cast<size_t>(index)];
    if (button.enabled != enabled || button.checked != checked) {
        button.enabled = enabled;
        button.checked = checked;
        changed_ = true;
    }
}

void CToolBar::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        changed_ = true;
    }
}

bool CToolBar::TakeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}
