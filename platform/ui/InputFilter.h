#pragma once

// A look at the user's key and mouse-button presses before any window handles them: the
// program installs one filter, every host offers it each press, and a press the filter takes
// goes no further (not to the window it was meant for, nor to its keys and menu).
#include <cstdint>
#include <functional>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/WindowState.h"

// Enter and Esc, as InputMessage::key gives them (the arrow keys are in Constants.h).
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_ESCAPE = 0x1B;

namespace ui {

enum class InputKind : uint8_t {
    KeyDown,     // a key, with or without ALT
    ButtonDown,  // a mouse button, inside a window or on its frame
};

enum class MouseButton : uint8_t { None, Left, Right, Middle };

struct InputMessage {
    InputKind kind = InputKind::KeyDown;
    MouseButton button = MouseButton::None;
    // The program's top-level window that receives it, or none (a window of the host's own,
    // such as a common dialog).
    WindowState* window = nullptr;
    // A button's place in the client pixels of that window.
    CPoint point;
    // The key of a key press as a virtual-key code (VK_LEFT, VK_RETURN, ...), 0 for a key that
    // has none here.
    uint32_t key = 0;
};

// True when the filter took the press.
using InputFilter = std::function<bool(const InputMessage&)>;

// Installs the filter (an empty one removes it) and returns the one it replaces.
InputFilter SetInputFilter(InputFilter filter);
// Whether a filter is installed.
bool HasInputFilter();
// Offers the press to the filter; false without one.
bool FilterInput(const InputMessage& message);

}  // namespace ui
