#pragma once

// The numbers the program's code uses for buttons, message-box styles, show commands and
// control notifications. They are the values the original program was written against, so
// code and data (stored dialog results, message-box types) keep their meaning.
#include <cstdint>

// Command ids of the standard buttons, and the results of a dialog or message box.
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDABORT = 3;
constexpr int32_t IDRETRY = 4;
constexpr int32_t IDIGNORE = 5;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;
// Id of controls that are never addressed (labels, frames, icons).
constexpr int32_t IDC_STATIC = -1;

// Message-box buttons (the low four bits of the type).
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_TYPEMASK = 0xF;

// Message-box icons.
constexpr uint32_t MB_ICONHAND = 0x10;
constexpr uint32_t MB_ICONSTOP = MB_ICONHAND;
constexpr uint32_t MB_ICONERROR = MB_ICONHAND;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr uint32_t MB_ICONASTERISK = 0x40;
constexpr uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr uint32_t MB_ICONMASK = 0xF0;

// Which button of a message box is the default one.
constexpr uint32_t MB_DEFBUTTON1 = 0x000;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;
constexpr uint32_t MB_DEFMASK = 0xF00;

// Show commands.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_SHOW = 5;
constexpr int32_t SW_MINIMIZE = 6;

// What a control tells its dialog. A command handler receives the control id with one of these.
enum NotifyCode : uint16_t {
    BN_CLICKED = 0,      // a button was pressed (also Enter and Esc in a dialog)
    EN_SETFOCUS = 1,     // an edit received the focus
    EN_KILLFOCUS = 2,    // an edit lost the focus
    EN_CHANGE = 3,       // an edit's text was set, by the user or by the program
    CBN_SELCHANGE = 4,   // the user picked another item of a combo box
    CBN_EDITCHANGE = 5,  // the user typed into a combo box's edit
    LBN_SELCHANGE = 6,   // the user picked another item of a list box
    LBN_DBLCLK = 7,      // the user double-clicked an item of a list box
    CBN_KILLFOCUS = 8,   // a combo box lost the focus
    TCN_SELCHANGE = 9,   // the user picked another tab of a tab control
};

// List and combo box results.
constexpr int32_t LB_ERR = -1;
constexpr int32_t CB_ERR = -1;

// The arrow keys (CWnd::PreTranslateKeyDown).
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
