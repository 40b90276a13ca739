#include "platform/ui/CSplitterWnd.h"

#include <algorithm>

#include "platform/ui/CScrollView.h"
#include "platform/ui/UiHost.h"

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

bool CSplitterWnd::CreateStatic(CWnd* parent, int32_t rows, int32_t columns) {
    if (!columns_.empty() || rows != 1 || columns < 1 || columns > 16) {
        return false;
    }
    parent_ = parent;
    columns_.resize(static_cast<size_t>(columns));
    return true;
}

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

void CSplitterWnd::SetColumnInfo(int32_t column, int32_t width, int32_t minimum) {
    if (column >= 0 && column < GetColumnCount()) {
        columns_[static_cast<size_t>(column)].width = std::max(0, width);
        columns_[static_cast<size_t>(column)].minimum = std::max(0, minimum);
        RecalcLayout(client_);
    }
}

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
        column = (column + (previous ? count - 1 : 1)) % count;
        if (SetActivePane(0, column)) {
            return;
        }
    }
}
