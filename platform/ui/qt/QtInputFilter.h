#pragma once

// Offers the user's key and mouse-button presses to the program's input filter
// (platform/ui/InputFilter.h) before any widget sees them; a press the filter takes is
// dropped, and so is the shortcut a taken key would have triggered.
#include <functional>
#include <optional>

#include <QObject>

#include "platform/ui/WindowState.h"

class QWidget;

namespace ui {

class QtInputFilter : public QObject {
public:
    // windowOf gives the program's top-level window a Qt window shows, or none.
    explicit QtInputFilter(std::function<WindowState*(QWidget*)> windowOf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<WindowState*(QWidget*)> windowOf_;
    // The key whose shortcut the filter took: its press is dropped as well.
    std::optional<int> takenKey_;
};

}  // namespace ui
