/*
 * Lays out one row of panes with bars between them and lets the keyboard move the first bar.
 * Stored column widths are wishes: GetPaneRect fits them to the client size, and RecalcLayout
 * hands the results to the views. DoKeyboardSplit installs an input filter that feeds TrackInput
 * until a key or mouse button ends the move, then the earlier filter returns from a slot outside
 * the object. The host is told of the start and of each message handled during the move.
 */
#include "platform/ui/CSplitterWnd.h"

#include <algorithm>
#include <limits>

#include "platform/ui/CScrollView.h"
#include "platform/ui/Constants.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/UiHost.h"

namespace {

// The filter a keyboard move replaced, put back when it ends.
ui::InputFilter& FilterBeforeSplit() {
    static ui::InputFilter filter;
    return filter;
}

void TellHost(CSplitterWnd& splitter) {
    if (ui::UiHost* host = ui::CurrentHost(); host != nullptr) {
        host->SplitterChanged(splitter);
    }
}

}  // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() {
    // The installed filter captures this object, so it must not outlive it.
    if (tracking_) {
        ui::SetInputFilter(std::move(FilterBeforeSplit()));
        FilterBeforeSplit() = nullptr;
    }
}

bool CSplitterWnd::DoKeyboardSplit() {
    // One column has no bar to move, and a second start would save this splitter's own filter as
    // the earlier one.
    if (GetColumnCount() < 2 || tracking_) {
        return false;
    }
    tracking_ = true;
    FilterBeforeSplit() =
        ui::SetInputFilter([this](const ui::InputMessage& message) { return TrackInput(message); });
    TellHost(*this);
    // After the host has said where the bar is shown: Esc brings it back there.
    trackingStart_ = columns_[0].width;
    return true;
}

// True means the message was taken, which holds for every message during a move. A mouse button
// ends it and keeps the width reached.
bool CSplitterWnd::TrackInput(const ui::InputMessage& message) {
    if (!tracking_) {
        return false;
    }
    bool end = message.kind == ui::InputKind::ButtonDown;
    if (message.kind == ui::InputKind::KeyDown) {
        const int32_t step = ui::IsControlDown() ? 1 : kKeyboardStep;
        Column& first = columns_[0];
        // The bar stays inside the client area (once the host has laid it out), the first
        // pane at least its minimum wide.
        const int32_t widest = client_.cx > 0 ? std::max(first.minimum, client_.cx - kBarWidth)
                                              : std::numeric_limits<int32_t>::max() / 2;
        switch (message.key) {
            case VK_LEFT:
                first.width = std::clamp(first.width - step, first.minimum, widest);
                break;
            case VK_RIGHT:
                first.width = std::clamp(first.width + step, first.minimum, widest);
                break;
            case VK_ESCAPE:
                // Puts back the width noted at the start; Return keeps the current one.
                first.width = trackingStart_;
                end = true;
                break;
            case VK_RETURN:
                end = true;
                break;
            default:
                break;  // taken: no other key acts while the bar moves
        }
        RecalcLayout(client_);
    }
    if (end) {
        // Cleared before TellHost below, so the host is called with the move already over.
        tracking_ = false;
        ui::SetInputFilter(std::move(FilterBeforeSplit()));
        FilterBeforeSplit() = nullptr;
    }
    TellHost(*this);
    return true;
}

// Works once per object, for a single row of 1 to 16 columns. The panes start without views.
bool CSplitterWnd::CreateStatic(CWnd* parent, int32_t rows, int32_t columns) {
    if (!columns_.empty() || rows != 1 || columns < 1 || columns > 16) {
        return false;
    }
    parent_ = parent;
    columns_.resize(static_cast<size_t>(columns));
    return true;
}

// Takes ownership of the view; one that is refused is destroyed with the argument. The view gets
// its client size only at the next RecalcLayout.
bool CSplitterWnd::CreateView(int32_t row, int32_t column, std::unique_ptr<CScrollView> view,
                              CSize initialSize) {
    if (row != 0 || column < 0 || column >= GetColumnCount() || !view) {
        return false;
    }
    Column& pane = columns_[static_cast<size_t>(column)];
    if (pane.view) {
        return false;
    }
    pane.view = std::move(view);
    pane.width = std::max(0, initialSize.cx);
    return true;
}

CScrollView* CSplitterWnd::GetPane(int32_t row, int32_t column) const {
    if (row != 0 || column < 0 || column >= GetColumnCount()) {
        return nullptr;
    }
    return columns_[static_cast<size_t>(column)].view.get();
}

// The width shown after fitting to the client area; GetColumnIdealWidth gives the stored one.
int32_t CSplitterWnd::GetColumnWidth(int32_t column) const {
    const CRect rect = GetPaneRect(column);
    return rect.Width();
}

int32_t CSplitterWnd::GetColumnIdealWidth(int32_t column) const {
    if (column < 0 || column >= GetColumnCount()) {
        return 0;
    }
    return columns_[static_cast<size_t>(column)].width;
}

int32_t CSplitterWnd::GetColumnMinimum(int32_t column) const {
    if (column < 0 || column >= GetColumnCount()) {
        return 0;
    }
    return columns_[static_cast<size_t>(column)].minimum;
}

void CSplitterWnd::SetColumnInfo(int32_t column, int32_t width, int32_t minimum) {
    if (column >= 0 && column < GetColumnCount()) {
        columns_[static_cast<size_t>(column)].width = std::max(0, width);
        columns_[static_cast<size_t>(column)].minimum = std::max(0, minimum);
        RecalcLayout(client_);
    }
}

// The last column takes what is left, whatever its stored width. In a client 300 wide, a first
// column of 100 spans 0 to 100 and a second runs from 100 plus the bar to 300. With a first column
// of 500, the first fills 0 to 300 and the second is empty at 300.
CRect CSplitterWnd::GetPaneRect(int32_t column) const {
    if (column < 0 || column >= GetColumnCount()) {
        return {};
    }
    int32_t left = 0;
    for (int32_t i = 0; i < column; ++i) {
        left += columns_[static_cast<size_t>(i)].width + kBarWidth;
    }
    left = std::min(left, client_.cx);
    int32_t right = column + 1 == GetColumnCount()
                        ? client_.cx
                        : left + columns_[static_cast<size_t>(column)].width;
    right = std::clamp(right, left, std::max(left, client_.cx));
    return CRect(left, 0, right, client_.cy);
}

void CSplitterWnd::RecalcLayout(CSize client) {
    client_ = {std::max(0, client.cx), std::max(0, client.cy)};
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        CScrollView* view = columns_[static_cast<size_t>(i)].view.get();
        if (view != nullptr) {
            const CRect rect = GetPaneRect(i);
            view->SetClientSize({rect.Width(), rect.Height()});
        }
    }
}

// The host hears only of a change, yet choosing the pane already active still succeeds. The column
// is stored before the call, so a repeated request from within it ends here.
bool CSplitterWnd::SetActivePane(int32_t row, int32_t column) {
    if (GetPane(row, column) == nullptr) {
        return false;
    }
    if (column != activeColumn_) {
        activeColumn_ = column;
        if (ui::UiHost* host = ui::CurrentHost(); host != nullptr) {
            host->PaneActivated(*this, column);
        }
    }
    return true;
}

void CSplitterWnd::ActivateNext(bool previous) {
    if (activeColumn_ < 0) {
        return;
    }
    const int32_t count = GetColumnCount();
    int32_t column = activeColumn_;
    // Panes left empty are passed over.
    for (int32_t step = 1; step < count; ++step) {
        // Going back adds count - 1 to avoid a negative remainder: of three columns, 0 leads to (0
        // + 2) % 3 = 2. The loop stops before it returns to the starting pane.
        column = (column + (previous ? count - 1 : 1)) % count;
        if (SetActivePane(0, column)) {
            return;
        }
    }
}
