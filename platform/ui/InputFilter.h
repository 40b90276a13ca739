#pragma once

// A look at the user's key and mouse-button presses before any window handles them: the
// program installs one filter, every host offers it each press, and a press the filter takes
// goes no further (not to the window it was meant for, nor to its keys and menu).
#include <cstdint>
#include <functional>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/WindowState.h"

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
