#pragma once

// CWnd: the framework's window object. It is a handle on a window of the model (WindowState);
// the object that created a window owns it and receives its commands and timers, other CWnd
// objects (controls bound with DDX_Control, the objects GetDlgItem returns) are further
// handles on the same state. Calls on a handle whose window does not exist do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/Constants.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/WindowState.h"

class CDataExchange;
class CMenu;

// The keys and buttons held during a mouse action.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;

// How a window's size changed (OnSize).
constexpr uint32_t SIZE_RESTORED = 0;

// The smallest size a resizable dialog may be given, in dialog units (OnGetMinMaxInfo).
struct MINMAXINFO {
    CPoint ptMinTrackSize;
};

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window this object stands for, or none when it was never created or is destroyed.
    ui::WindowState* GetSafeHwnd() const;
    // The window's state, shared with the other handles and the model tree (hosts use it).
    const std::shared_ptr<ui::WindowState>& WindowModel() const { return m_window; }

    // Creates a top-level window (a program's main window or an owner) with the caption.
    bool CreateTopLevel(const std::string& caption);
    // Destroys the window (and its controls). False when there was none.
    virtual bool DestroyWindow();

    // Makes this object a further handle on an existing window (it never destroys it).
    void Attach(const std::shared_ptr<ui::WindowState>& window);
    void Detach();

    int32_t GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    // The window that should own a new dialog or message: the top-level window of parent, or
    // the program's main window when parent is none. None when neither exists.
    static CWnd* GetSafeOwner(CWnd* parent);

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void GetWindowText(std::string& text) const { text = GetWindowText(); }
    int32_t GetWindowTextLength() const;

    // Returns true when the window was disabled before the call (as the original did).
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    // Returns true when the window was visible before the call.
    bool ShowWindow(int32_t showCommand);
    bool IsWindowVisible() const;
    // Gives this control the keyboard focus of its dialog; the edits concerned are told
    // with EN_KILLFOCUS and EN_SETFOCUS, a combo box that loses it with CBN_KILLFOCUS.
    void SetFocus();
    // Moves and resizes the window in dialog units (the unit of its template, see
    // ui::DialogRect): a control within its dialog; a dialog takes the new size (its place
    // on the screen is the host's). Values outside the model's range are clamped, a negative
    // width or height becomes 0. False when the window does not exist.
    bool MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    bool MoveWindow(const ui::DialogRect& rect) {
        return MoveWindow(rect.x, rect.y, rect.cx, rect.cy);
    }
    // The window's place and size in dialog units, as MoveWindow or its template set them.
    ui::DialogRect GetWindowRect() const;

    // Pixels, as the host shows the window. The client area is (0, 0) to its size; screen
    // points are those of the mouse actions of OnLButtonDown and its kind.
    void GetClientRect(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CPoint* point) const;

    // The mouse: after SetCapture every mouse action goes to this dialog, wherever the pointer
    // is, until ReleaseCapture.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    // The smallest size of a resizable dialog, in dialog units: what OnGetMinMaxInfo gives.
    CSize GetMinTrackSize();

    // The control of that id, or none. Asking for an id the window does not have tells the
    // host (UiHost::controlMissing); the calls below that take a control id go through here.
    CWnd* GetDlgItem(int32_t controlId) const;
    void SetDlgItemText(int32_t controlId, const std::string& text);
    std::string GetDlgItemText(int32_t controlId) const;
    void CheckDlgButton(int32_t controlId, int32_t check);
    int32_t IsDlgButtonChecked(int32_t controlId) const;

    // Moves data between the object's members and its controls (DoDataExchange). False when
    // a field was rejected; the user has then been told and the field has the focus.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* dx) {}

    // Timers by id; each tick calls OnTimer. SetTimer returns the id, or 0 when it failed.
    uint32_t SetTimer(uint32_t timerId, uint32_t milliseconds);
    bool KillTimer(uint32_t timerId);
    virtual void OnTimer(uint32_t timerId) {}

    // A command or notification of a child control (Enter and Esc arrive as the clicks of
    // their buttons). True when handled.
    virtual bool OnCommand(int32_t controlId, NotifyCode code) { return false; }

    // Marks the whole window (its controls included) for drawing again; the host redraws it
    // when it next paints. Hosts always draw the background first, whatever erase says.
    void Invalidate(bool erase = true);
    // An owner-drawn control of this window (Style::OwnerDraw) is to be drawn: item gives its
    // id, its rectangle in pixels (its top-left corner at 0, 0) and the drawing context. The
    // default draws nothing.
    virtual void OnDrawItem(int32_t controlId, const ui::DrawItem& item) {}

    // Sends a command to the window object that owns this window.
    bool SendCommand(int32_t controlId, NotifyCode code = BN_CLICKED);

    // The left mouse button went down or up, or the mouse moved, over the window (or anywhere
    // while it has the capture). The point is in the window's client pixels; flags hold the
    // MK_ values.
    virtual void OnLButtonDown(uint32_t flags, CPoint point) {}
    virtual void OnLButtonUp(uint32_t flags, CPoint point) {}
    virtual void OnMouseMove(uint32_t flags, CPoint point) {}
    // A key (VK_ value) went down while the dialog is active, before its controls see it.
    // True when the dialog took the key, which then goes no further.
    virtual bool PreTranslateKeyDown(uint32_t virtualKey) { return false; }

    // A dialog's life: OnCreate when its window has been built, before OnInitDialog (false
    // ends the creation); OnDestroy before the window goes; OnSize with the new size in dialog
    // units, once at creation and whenever it changes; OnGetMinMaxInfo when the smallest
    // size of a resizable dialog is wanted.
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnSize(uint32_t type, int32_t cx, int32_t cy) {}
    virtual void OnGetMinMaxInfo(MINMAXINFO* info) {}
    // The menu bar of a top-level window, as a handle this object keeps; null when none.
    CMenu* GetMenu();
    // Gives the window the menu as its menu bar (none removes it) and shows it.
    bool SetMenu(CMenu* menu);
    // Shows the menu bar again after its items changed.
    void DrawMenuBar();
    // A pop-up of the menu bar is about to open: the place to bring its items up to date.
    virtual void OnInitMenuPopup(CMenu* popup, uint32_t index, bool systemMenu) {}

protected:
    // Tells the host that a state of this window changed.
    void NotifyChanged(ui::WindowChange what) const;
    // Tells the window's parent dialog about an event of this control.
    void NotifyParent(NotifyCode code) const;
    // Makes this object the owner of a newly built window.
    void AdoptWindow(std::shared_ptr<ui::WindowState> window);
    // Creates the handle objects of the window's controls (each of the class of its kind).
    void CreateControlHandles();
    // Marks the window and its controls destroyed and removes them from the host.
    void ReleaseWindow();

private:
    std::shared_ptr<ui::WindowState> m_window;
    bool m_ownsWindow = false;
    std::vector<std::unique_ptr<CWnd>> m_controlHandles;
    std::unique_ptr<CMenu> m_menuHandle;
};
