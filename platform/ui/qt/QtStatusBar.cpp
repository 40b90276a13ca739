/*
 * Mirrors a CStatusBar into the window's QStatusBar, one label for each pane. ShowStatusBar
 * compares the labels with the panes, rebuilds them when number, order or ids differ, and then
 * copies texts, enabled states and visibility. What it needs to remember sits on the labels
 * themselves: the object name holds the pane's index and a property holds its id.
 */
#include "platform/ui/qt/QtStatusBar.h"

#include <cstddef>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>

#include "platform/ui/CStatusBar.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

constexpr char kPaneIdProperty[] = "paneId";
// Room for the sunken border and the label's margins beside the sizing string.
constexpr int kPaneMargin = 12;

QString PaneName(size_t index) {
    return QStringLiteral("pane%1").arg(index);
}

QLabel* PaneLabel(QStatusBar& statusBar, size_t index) {
    return statusBar.findChild<QLabel*>(PaneName(index), Qt::FindDirectChildrenOnly);
}

// Whether the labels are those of the model's panes, in their order.
bool HasPanesOf(QStatusBar& statusBar, const CStatusBar& bar) {
    const auto labels = statusBar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    size_t count = 0;
    for (QLabel* label : labels) {
        if (label->objectName().startsWith(QStringLiteral("pane"))) {
            ++count;
        }
    }
    // The loop below looks only at the model's panes, so three labels for two panes would pass it
    // unnoticed without this count.
    if (count != bar.Panes().size()) {
        return false;
    }
    for (size_t i = 0; i < bar.Panes().size(); ++i) {
        QLabel* label = PaneLabel(statusBar, i);
        if (label == nullptr || label->property(kPaneIdProperty).toUInt() != bar.Panes()[i].id) {
            return false;
        }
    }
    return true;
}

void BuildPanes(QStatusBar& statusBar, const CStatusBar& bar) {
    for (QLabel* label : statusBar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->objectName().startsWith(QStringLiteral("pane"))) {
            statusBar.removeWidget(label);
            // Deleted at once, not later: the new labels take the same names, and PaneLabel could
            // otherwise find an old one.
            delete label;
        }
    }
    for (size_t i = 0; i < bar.Panes().size(); ++i) {
        const StatusPane& pane = bar.Panes()[i];
        auto* label = new QLabel(&statusBar);
        label->setObjectName(PaneName(i));
        label->setProperty(kPaneIdProperty, pane.id);
        if (pane.id == 0) {
            // Stretch 1 gives this pane the width that the others leave; permanent widgets sit to
            // the right of it.
            statusBar.addWidget(label, 1);
            continue;
        }
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        const QFontMetrics metrics(label->font());
        // The width does not follow the shown text: a sizing string 30 pixels wide makes a pane of
        // 42.
        label->setFixedWidth(metrics.horizontalAdvance(ToQString(pane.sizingText)) + kPaneMargin);
        statusBar.addPermanentWidget(label);
    }
}

}  // namespace

void ShowStatusBar(QMainWindow& window, CStatusBar& bar) {
    QStatusBar* statusBar = window.statusBar();
    const bool changed = bar.TakeChanged();
    if (!HasPanesOf(*statusBar, bar)) {
        BuildPanes(*statusBar, bar);
    } else if (!changed && statusBar->isVisibleTo(&window) == bar.IsVisible()) {
        // Nothing to do. isVisibleTo ignores whether the window itself is shown, so a bar in a
        // hidden window does not look like a difference.
        return;
    }
    for (size_t i = 0; i < bar.Panes().size(); ++i) {
        const StatusPane& pane = bar.Panes()[i];
        // The label exists: either HasPanesOf has just found it or BuildPanes has just made it.
        QLabel* label = PaneLabel(*statusBar, i);
        label->setText(ToQString(pane.text));
        label->setEnabled(pane.enabled);
    }
    statusBar->setVisible(bar.IsVisible());
}

}  // namespace ui
