#pragma once

// CSplitterWnd, the static kind: a frame's client area cut into one row of panes, each a view,
// with a bar between them that the user can drag. The splitter owns its views. The host lays
// the panes out (RecalcLayout with the client size) and shows the bar.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/CDCTypes.h"

class CScrollView;
class CWnd;
namespace ui {
struct InputMessage;
}

class CSplitterWnd {
public:
    // The width of the bar between two panes, in pixels.
    static constexpr int32_t kBarWidth = 6;

    CSplitterWnd();
    // A keyboard move that still runs ends where the bar is.
    ~CSplitterWnd();
    CSplitterWnd(const CSplitterWnd&) = delete;
    CSplitterWnd& operator=(const CSplitterWnd&) = delete;

    // A splitter of one row and columns panes (1 to 16) in the parent frame. False for any
    // other shape or when it was created already.
    bool CreateStatic(CWnd* parent, int32_t rows, int32_t columns);
    // Puts a view into the pane of column column with its first width (pixels). False for a
    // column outside the splitter, a taken pane or no view.
    bool CreateView(int32_t row, int32_t column, std::unique_ptr<CScrollView> view,
                    CSize initialSize);
    CScrollView* GetPane(int32_t row, int32_t column) const;
    int32_t GetColumnCount() const { return static_cast<int32_t>(columns_.size()); }
    CWnd* GetParent() const { return parent_; }

    // The width the column is shown with (the last column takes the rest).
    int32_t GetColumnWidth(int32_t column) const;
    // The width the column asks for (CreateView, SetColumnInfo), whatever the layout gave it.
    int32_t GetColumnIdealWidth(int32_t column) const;
    int32_t GetColumnMinimum(int32_t column) const;
    void SetColumnInfo(int32_t column, int32_t width, int32_t minimum);
    // Lays the panes out in a client area of that size; each view learns its client size.
    void RecalcLayout(CSize client);
    // Where the column's pane lies in the splitter's client area.
    CRect GetPaneRect(int32_t column) const;

    // The active pane, the one with the keyboard focus (none before one is made active), and
    // its column (−1 for none).
    CScrollView* GetActivePane() const { return GetPane(0, activeColumn_); }
    int32_t GetActiveColumn() const { return activeColumn_; }
    // Makes the pane of that column the active one; the host gives it the focus. False for a
    // place without a pane.
    bool SetActivePane(int32_t row, int32_t column);
    // Moves the focus to the next pane to the right (previous: to the left), going round from
    // the last to the first. Nothing when no pane is active.
    void ActivateNext(bool previous = false);

    // The keyboard move of the bar after the first pane: from now on the arrow keys move it
    // (kKeyboardStep pixels, one with CTRL), Enter or a mouse button leaves it where it is and
    // Esc puts it back; no other key or button reaches the windows meanwhile. False for a
    // splitter of one pane, or while a move runs already.
    bool DoKeyboardSplit();
    bool IsTrackingSplit() const { return tracking_; }
    // A press offered to the move while it runs; true when the move took it.
    bool TrackInput(const ui::InputMessage& message);

    static constexpr int32_t kKeyboardStep = 16;

private:
    struct Column {
        std::unique_ptr<CScrollView> view;
        int32_t width = 0;
        int32_t minimum = 0;
    };

    CWnd* parent_ = nullptr;
    std::vector<Column> columns_;
    CSize client_;
    int32_t activeColumn_ = -1;
    bool tracking_ = false;
    int32_t trackingStart_ = 0;  // the first pane's width when the move began
};
