#pragma once

// A single-line edit that shows its selection only while it has the focus, as a dialog's edit
// does: a dialog selects the whole text of its length fields whenever it shows their values
// again, and that must not light up every field. The model's selection comes back with the
// focus (a Tab or a click chooses its own, as usual).
#include <QLineEdit>

#include "platform/ui/WindowState.h"

class QFocusEvent;

namespace ui {

class ModelLineEdit : public QLineEdit {
public:
    ModelLineEdit(const WindowState& control, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    const WindowState& m_control;  // lives as long as the dialog window that holds the edit
};

}  // namespace ui
