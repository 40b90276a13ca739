#pragma once

// Screen to model: what the user does to a control's widget reaches the dialog as the same
// user action the headless host's drivers take (platform/ui/UserInput.h), so the dialog's code
// runs exactly as there. An action the model refuses (the dialog has ended, the control is
// disabled) leaves the widget showing the model's state again.
#include <memory>

#include "platform/ui/WindowState.h"

class QObject;
class QWidget;

namespace ui {

// Connects the widget's signals for the control; context ends the connections when it goes.
void ConnectUserInput(QWidget& widget, const std::shared_ptr<WindowState>& control,
                      QObject& context);

// Takes the edit widget's caret and selection into the model.
void TakeEditSelection(WindowState& control, const QWidget& widget);

}  // namespace ui
