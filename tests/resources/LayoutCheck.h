#pragma once

// The layout checks of a dialog shown by the Qt host, and its picture for a person to look at.
#include <string>
#include <vector>

#include <QString>

class QWidget;

namespace ui {
class DialogWindow;
}

namespace test {

// Every fault of the shown dialog's layout, described: a control outside the dialog, two
// controls that overlap (a group box may hold others), a text its control cuts off.
std::vector<std::string> LayoutFaults(const ui::DialogWindow& window);

// Buttons of a message box or common dialog whose text is cut off.
std::vector<std::string> ButtonTextFaults(const QWidget& window);

// Writes the window as a PNG picture, with a title bar that shows its caption, to
// <pictures folder>/<folder>/<name>.png.
void WritePicture(QWidget& window, const std::string& folder, const std::string& name);

}  // namespace test
