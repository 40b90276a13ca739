#pragma once

// CStatusBar: the panes at the bottom of a frame. Pane 0 stretches and shows the prompt line;
// every other pane is as wide as the text of its sizing string, shows its own text and is
// greyed while disabled. The bar is model state: a host shows it beside its frame.
#include <cstdint>
#include <string>
#include <vector>

struct StatusPane {
    uint32_t id = 0;         // the string whose text sizes the pane; 0: the stretching pane
    std::string sizingText;  // that string's text
    std::string text;
    bool enabled = true;
};

class CStatusBar {
public:
    // One pane per id, left to right; 0 is the stretching prompt pane. The sizing strings are
    // loaded from the string table. False when an id other than 0 names no string.
    bool SetIndicators(const std::vector<uint32_t>& ids);

    int32_t GetCount() const { return static_cast<int32_t>(panes_.size()); }
    // An index outside the panes is ignored (or reads as an empty, enabled pane).
    void SetPaneText(int32_t index, const std::string& text);
    std::string GetPaneText(int32_t index) const;
    void EnablePane(int32_t index, bool enabled);
    bool IsPaneEnabled(int32_t index) const;
    const std::vector<StatusPane>& Panes() const { return panes_; }

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Whether a pane changed since the last call (a host redraws then).
    bool TakeChanged();

private:
    std::vector<StatusPane> panes_;
    bool visible_ = true;
    bool changed_ = true;
};
