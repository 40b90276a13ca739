#pragma once

// What the Qt host's tests share: the host on the offscreen platform (no display needed), the
// resource language English, and a way to act on a modal window from inside its own event
// loop, as a person at the screen would.
#include <functional>
#include <memory>

#include <QWidget>

class QMenu;

#include <gtest/gtest.h>

#include "platform/ui/qt/QtHost.h"

namespace test {

class QtHostTest : public ::testing::Test {
protected:
    QtHostTest();
    ~QtHostTest() override;

    std::unique_ptr<ui::QtHost> host;
};

// Ends a modal window as its Cancel would: a failed test must not leave it waiting for a person
// who never comes.
void CloseModal(QWidget* modal);

// Runs the action on the next modal window that opens (a dialog, message box or common
// dialog) once it is the active window, from inside its modal loop. A window that does not open
// within seconds fails the test.
void WhenModalOpens(std::function<void(QWidget&)> action);

// Runs the action on the next pop-up menu that opens, from inside its own loop. A menu that
// does not open within seconds fails the test; one the action leaves open is closed.
void WhenPopupOpens(std::function<void(QMenu&)> action);

// The widget of a control of an open dialog, of the class expected, or none.
QWidget* ControlWidget(const ui::QtHost& host, const CWnd& dialog, int32_t controlId);
template <class Widget>
Widget* ControlWidgetAs(const ui::QtHost& host, const CWnd& dialog, int32_t controlId) {
    return qobject_cast<Widget*>(ControlWidget(host, dialog, controlId));
}

}  // namespace test
