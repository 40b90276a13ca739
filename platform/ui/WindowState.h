#pragma once

// The model of one window or control: plain state that dialog code reads and writes through
// the framework calls of CWnd and the control classes. A host mirrors it on screen (or, the
// headless host, keeps nothing else); the state itself never depends on a host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace ui {

struct MenuState;

enum class ControlKind : uint8_t {
    TopLevel,     // a program's own top-level window (the main window, an owner)
    Dialog,       // a dialog built from a template
    PushButton,   // a command button
    CheckBox,     // a check box (two or three states)
    RadioButton,  // one button of a radio group
    GroupBox,     // a frame with a title
    Static,       // a text label
    Icon,         // a picture from an icon resource
    Edit,         // a text field, single- or multi-line
    ListBox,      // a list of items
    ComboBox,     // a drop-down list, with or without an edit
    Progress,     // a progress bar
    TabControl,   // a row of tabs, one selected; the dialog shows each tab's controls itself
};

// Whether a control of that kind can have the keyboard focus at all (by Tab, a click or the
// program); labels, pictures, frames, progress bars and windows themselves cannot.
inline bool CanTakeFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
        case ControlKind::Icon:
        case ControlKind::GroupBox:
        case ControlKind::Progress:
        case ControlKind::TopLevel:
        case ControlKind::Dialog:
            return false;
        default:
            return true;
    }
}

// Style flags of a control (a template gives them; code may read them).
namespace Style {
constexpr uint32_t TabStop = 1u << 0;        // reachable with Tab; gets the initial focus
constexpr uint32_t Group = 1u << 1;          // starts a group (ends the radio group before it)
constexpr uint32_t Disabled = 1u << 2;       // created disabled
constexpr uint32_t Hidden = 1u << 3;         // created invisible
constexpr uint32_t DefaultButton = 1u << 4;  // the dialog's default push button
constexpr uint32_t MultiLine = 1u << 5;      // edit: several lines
constexpr uint32_t VScroll = 1u << 6;        // vertical scroll bar
constexpr uint32_t HScroll = 1u << 7;        // horizontal scroll bar
constexpr uint32_t ReadOnly = 1u << 8;       // edit: the user cannot change the text
constexpr uint32_t WantReturn = 1u << 9;     // multi-line edit: Enter makes a new line
constexpr uint32_t Sorted = 1u << 10;        // list/combo: items kept in alphabetical order
constexpr uint32_t DropList = 1u << 11;      // combo: pick only, no edit
constexpr uint32_t AutoCheck = 1u << 12;     // check/radio: a click changes the check itself
constexpr uint32_t ThreeState = 1u << 13;    // check box with an indeterminate state
constexpr uint32_t AlignCenter = 1u << 14;   // static: centred text
constexpr uint32_t AlignRight = 1u << 15;    // static: right-aligned text
constexpr uint32_t Border = 1u << 16;        // drawn with a border
constexpr uint32_t Password = 1u << 17;      // edit: shows placeholders
constexpr uint32_t kOwnerDraw = 1u << 18;  // push button, static: its dialog draws it (OnDrawItem)
}  // namespace Style

// Position and size in dialog units (a quarter of the average character width, an eighth of
// the character height of the dialog's font).
struct DialogRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
};

// One item of a list or combo box; data is the item's 32/64-bit user value.
struct ListItem {
    std::string text;
    uintptr_t data = 0;
};

// What changed, so that a host can mirror just that.
enum class WindowChange : uint8_t {
    Text,
    Check,
    Enabled,
    Visible,
    Items,
    Selection,      // list/combo current item
    EditSelection,  // edit's selected range
    Range,          // progress bar bounds or step
    Position,       // progress bar position
    Redraw,         // the window's picture is out of date (Invalidate): draw it again
    Focus,          // the focused control of a top-level window or dialog
    DefaultButton,
    Geometry,
    Style,    // a style flag changed (an edit made read-only or writable)
    Picture,  // the icon a push button shows
    Ended,    // a dialog's EndDialog: a modal loop should return
    Capture,  // a dialog took or released the mouse
    Menu,     // a top-level window's menu bar was set or redrawn
};

struct WindowState {
    int32_t id = 0;  // control id; a dialog's template id for a dialog
    ControlKind kind = ControlKind::TopLevel;
    uint32_t style = 0;
    std::string text;   // caption or control text, 8-bit Latin-1
    int32_t check = 0;  // 0 unchecked, 1 checked, 2 indeterminate
    bool enabled = true;
    bool visible = true;
    DialogRect rect;
    int32_t iconId = 0;  // Icon controls and buttons: the icon (or bitmap) resource shown (0: none)

    // List and combo boxes.
    std::vector<ListItem> items;
    int32_t currentItem = -1;

    // Progress bars.
    int32_t rangeLower = 0;
    int32_t rangeUpper = 100;
    int32_t position = 0;
    int32_t step = 10;

    // Edits: the selected range; end −1 means "to the end of the text".
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;

    // Top-level windows and dialogs.
    WindowState* focus = nullptr;  // the control that has the keyboard focus, if any
    int32_t defaultButton = 0;     // the default push button's id, 0 for none
    uint32_t templateId = 0;       // dialogs: the template they were built from
    bool modal = false;
    bool resizable = false;  // dialogs: the user may change the size
    bool capture = false;    // dialogs: every mouse action goes to the dialog, wherever it is
    std::shared_ptr<MenuState> menu;  // top-level windows: the menu bar, or none

    // Dialogs: the window that owns it (disabled while a modal dialog runs).
    std::weak_ptr<WindowState> owner;

    // Tree: a dialog owns its controls; a control's parent is its dialog.
    WindowState* parent = nullptr;
    std::vector<std::shared_ptr<WindowState>> children;

    // The C++ object that created the window and receives its commands and timers.
    CWnd* object = nullptr;
    // Set when the window is destroyed; handles that still refer to it then do nothing.
    bool destroyed = false;

    // The window at the top of this one's parent chain.
    WindowState& topLevel() {
        WindowState* w = this;
        while (w->parent != nullptr) {
            w = w->parent;
        }
        return *w;
    }
    // The direct child with that control id, or none.
    WindowState* child(int32_t controlId) const {
        for (const auto& c : children) {
            if (c->id == controlId) {
                return c.get();
            }
        }
        return nullptr;
    }
    bool hasStyle(uint32_t flag) const { return (style & flag) != 0; }
};

}  // namespace ui
