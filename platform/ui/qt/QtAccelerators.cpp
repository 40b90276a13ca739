#include "platform/ui/qt/QtAccelerators.h"

#include <QAction>
#include <QMainWindow>
#include <QVariant>

#include "platform/ui/BarResources.h"

namespace ui {

namespace {

constexpr char kTableProperty[] = "acceleratorTable";

// Letters and digits are their own character; the rest by table.
int QtKeyOf(uint32_t virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    }
    switch (virtualKey) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_ADD:
            return Qt::Key_Plus;
        case VK_SUBTRACT:
            return Qt::Key_Minus;
        default:
            return 0;
    }
}

}  // namespace

QKeySequence AcceleratorKeySequence(uint32_t virtualKey, uint8_t modifiers) {
    const int key = QtKeyOf(virtualKey);
    if (key == 0) {
        return {};
    }
    int combined = key;
    if ((modifiers & FCONTROL) != 0) {
        combined |= Qt::CTRL;
    }
    if ((modifiers & FSHIFT) != 0) {
        combined |= Qt::SHIFT;
    }
    if ((modifiers & FALT) != 0) {
        combined |= Qt::ALT;
    }
    // The numeric pad's plus and minus are keys of their own.
    if (virtualKey == VK_ADD || virtualKey == VK_SUBTRACT) {
        combined |= Qt::KeypadModifier;
    }
    return QKeySequence(combined);
}

void InstallAccelerators(QMainWindow& window, const AcceleratorTableResource& table,
                         const std::function<void(uint32_t key, uint8_t modifiers)>& pressed) {
    if (window.property(kTableProperty).toUInt() == table.id) {
        return;
    }
    window.setProperty(kTableProperty, table.id);
    for (const Accelerator& entry : table.entries) {
        const QKeySequence sequence = AcceleratorKeySequence(entry.key, entry.modifiers);
        if (sequence.isEmpty()) {
            continue;
        }
        auto* action = new QAction(&window);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        const uint32_t key = entry.key;
        const uint8_t modifiers = entry.modifiers;
        QObject::connect(action, &QAction::triggered, &window,
                         [pressed, key, modifiers] { pressed(key, modifiers); });
        window.addAction(action);
    }
}

}  // namespace ui
