/*
 * Keeps the pane list and one changed flag that a host polls. SetPaneText and EnablePane raise the
 * flag only when the value differs, while SetIndicators raises it on every success. TakeChanged
 * reads and clears it, so the first caller after a change is the one that sees it.
 */
#include "platform/ui/CStatusBar.h"

#include "platform/ui/ResourceRegistry.h"

bool CStatusBar::SetIndicators(const std::vector<uint32_t>& ids) {
    // Built aside and moved in at the end, so an unknown id leaves the old panes and the flag as
    // they were.
    std::vector<StatusPane> panes;
    for (uint32_t id : ids) {
        StatusPane pane;
        pane.id = id;
        if (id != 0 && !ui::FindString(id, pane.sizingText)) {
            return false;
        }
        panes.push_back(pane);
    }
    panes_ = std::move(panes);
    changed_ = true;
    return true;
}

void CStatusBar::SetPaneText(int32_t index, const std::string& text) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    StatusPane& pane = panes_[static_cast<size_t>(index)];
    if (pane.text != text) {
        pane.text = text;
        changed_ = true;
    }
}

std::string CStatusBar::GetPaneText(int32_t index) const {
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].text
                                            : std::string();
}

void CStatusBar::EnablePane(int32_t index, bool enabled) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    StatusPane& pane = panes_[static_cast<size_t>(index)];
    if (pane.enabled != enabled) {
        pane.enabled = enabled;
        changed_ = true;
    }
}

bool CStatusBar::IsPaneEnabled(int32_t index) const {
    return index < 0 || index >= GetCount() || panes_[static_cast<size_t>(index)].enabled;
}

bool CStatusBar::TakeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}
