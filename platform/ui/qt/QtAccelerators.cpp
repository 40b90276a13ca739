/*
 * Turns a table of accelerators into keys that work in a Qt main window. InstallAccelerators makes
 * a window shortcut of each entry that has a Qt key, except the numeric pad's plus and minus,
 * which go to an event filter on the application. Both ways end in the same callback, called with
 * the virtual key and modifiers as the table gives them. The window remembers the id of its table
 * in a property, so installing the same table again changes nothing.
 */
#include "platform/ui/qt/QtAccelerators.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QVariant>

#include <utility>
#include <vector>

#include "platform/ui/BarResources.h"

namespace ui {

namespace {

constexpr char kTableProperty[] = "acceleratorTable";
constexpr char kKeypadKeysName[] = "keypadKeys";

// Letters and digits are their own character; the rest by table.
int QtKeyOf(uint32_t virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    // The function keys run in sequence on both sides, so an offset is enough: VK_F1 + 4 gives
    // Qt::Key_F1 + 4, which is F5. Keys past F12 fall through to 0.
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
            // 0 stands for a key without a Qt counterpart; AcceleratorKeySequence answers it with
            // an empty sequence.
            return 0;
    }
}

bool IsKeypadKey(uint32_t virtualKey) {
    return virtualKey == VK_ADD || virtualKey == VK_SUBTRACT;
}

// Only these three bits are ever set; the keypad modifier is left out. KeypadKeys compares the
// whole byte, so an entry with any other bit would not match.
uint8_t ModifiersOf(const QKeyEvent& event) {
    uint8_t modifiers = 0;
    if ((event.modifiers() & Qt::ControlModifier) != 0) {
        modifiers |= FCONTROL;
    }
    if ((event.modifiers() & Qt::ShiftModifier) != 0) {
        modifiers |= FSHIFT;
    }
    if ((event.modifiers() & Qt::AltModifier) != 0) {
        modifiers |= FALT;
    }
    return modifiers;
}

// The numeric pad's keys of the table. The X11 platform never matches a shortcut that holds
// the keypad modifier, so these are taken as they are pressed anywhere in the window, before
// the widget with the focus sees them.
class KeypadKeys : public QObject {
public:
    KeypadKeys(QMainWindow& window, std::function<void(uint32_t, uint8_t)> pressed)
        : QObject(&window), window_(window), pressed_(std::move(pressed)) {
        // The name is how InstallAccelerators finds this object again to delete it; the window
        // owns it as its parent.
        setObjectName(kKeypadKeysName);
        QApplication::instance()->installEventFilter(this);
    }
    void Add(uint32_t key, uint8_t modifiers) { keys_.emplace_back(key, modifiers); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees the events of every object. Key presses in other top-level
        // windows, such as dialogs, pass through untouched, and the cast holds only for widgets.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &window_) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if ((key.modifiers() & Qt::KeypadModifier) == 0) {
            return false;
        }
        for (const auto& [virtualKey, modifiers] : keys_) {
            // Modifiers must match exactly: Ctrl with the pad's plus finds an entry of VK_ADD with
            // FCONTROL, but not one with FCONTROL and FSHIFT.
            if (QtKeyOf(virtualKey) == key.key() && modifiers == ModifiersOf(key)) {
                pressed_(virtualKey, modifiers);
                // True ends the event here, so the focused widget does not also take the key as
                // typed text.
                return true;
            }
        }
        return false;
    }

private:
    QMainWindow& window_;
    std::function<void(uint32_t, uint8_t)> pressed_;
    std::vector<std::pair<uint32_t, uint8_t>> keys_;
};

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
    // With the same id the earlier callback stays in use too, and the one passed now is dropped.
    if (window.property(kTableProperty).toUInt() == table.id) {
        return;
    }
    window.setProperty(kTableProperty, table.id);
    // The keypad keys of a table installed before go with it.
    delete window.findChild<QObject*>(kKeypadKeysName, Qt::FindDirectChildrenOnly);
    KeypadKeys* keypad = nullptr;
    for (const Accelerator& entry : table.entries) {
        if (IsKeypadKey(entry.key)) {
            if (keypad == nullptr) {
                // Made at the first keypad entry, so a table without one adds no filter to the
                // application.
                keypad = new KeypadKeys(window, pressed);
            }
            keypad->Add(entry.key, entry.modifiers);
            continue;
        }
        const QKeySequence sequence = AcceleratorKeySequence(entry.key, entry.modifiers);
        if (sequence.isEmpty()) {
            continue;
        }
        auto* action = new QAction(&window);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        // Copied because the shortcut can fire long after this loop, when the entry may be gone.
        const uint32_t key = entry.key;
        const uint8_t modifiers = entry.modifiers;
        QObject::connect(action, &QAction::triggered, &window,
                         [pressed, key, modifiers] { pressed(key, modifiers); });
        // A shortcut works only once its action has been added to a widget; being the window's
        // child is not enough.
        window.addAction(action);
    }
}

}  // namespace ui
