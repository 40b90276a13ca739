/*
 * Implements windows as shared WindowState objects that several CWnd handles may point to. Nearly
 * every call first asks GetSafeHwnd for a live state, changes it, and then tells the host through
 * NotifyChanged; most setters skip the notice when nothing changed. One handle owns the window,
 * and the state's object pointer leads back to the CWnd that receives its events. Destroying only
 * marks the states, so handles that outlive the window see none instead of reading freed memory.
 */
#include "platform/ui/CWnd.h"

#include <algorithm>
#include <limits>

#include "platform/ui/AppGlobals.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowEvents.h"

namespace {

// The handle object of a control: its class follows its kind, so that code may cast the
// result of GetDlgItem to the control class it expects.
std::unique_ptr<CWnd> makeHandle(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::PushButton:
        case ui::ControlKind::CheckBox:
        case ui::ControlKind::RadioButton:
        case ui::ControlKind::GroupBox:
            return std::make_unique<CButton>();
        case ui::ControlKind::Static:
        case ui::ControlKind::Icon:
            return std::make_unique<CStatic>();
        case ui::ControlKind::Edit:
            return std::make_unique<CEdit>();
        case ui::ControlKind::ListBox:
            return std::make_unique<CListBox>();
        case ui::ControlKind::ComboBox:
            return std::make_unique<CComboBox>();
        case ui::ControlKind::Progress:
            return std::make_unique<CProgressCtrl>();
        case ui::ControlKind::TabControl:
            return std::make_unique<CTabCtrl>();
        case ui::ControlKind::TopLevel:
        case ui::ControlKind::Dialog:
            break;
    }
    // Top-level windows and dialogs have no control class, so they get a plain CWnd.
    return std::make_unique<CWnd>();
}

void markDestroyed(ui::WindowState& window) {
    // The mark goes down the whole tree because handles on the controls check only their own
    // state, not that of the parent.
    window.destroyed = true;
    window.focus = nullptr;
    for (const auto& child : window.children) {
        markDestroyed(*child);
    }
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Only ReleaseWindow runs here, not OnDestroy: a derived class's override can no longer be
    // reached from the base destructor. Handles that do not own the window leave it standing.
    if (m_ownsWindow) {
        ReleaseWindow();
    }
}

ui::WindowState* CWnd::GetSafeHwnd() const {
    return m_window && !m_window->destroyed ? m_window.get() : nullptr;
}

bool CWnd::CreateTopLevel(const std::string& caption) {
    // A handle on a live window is refused, but an object whose window was destroyed can create a
    // new one.
    if (GetSafeHwnd() != nullptr) {
        return false;
    }
    auto window = std::make_shared<ui::WindowState>();
    window->kind = ui::ControlKind::TopLevel;
    window->text = caption;
    // Adopted before the host is told, so the host already finds the object pointer set.
    AdoptWindow(window);
    if (ui::UiHost* host = ui::CurrentHost()) {
        host->windowCreated(*window);
    }
    return true;
}

bool CWnd::DestroyWindow() {
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    if (m_ownsWindow) {
        // Runs while the window is still live, so an override can still read its controls.
        OnDestroy();
    }
    ReleaseWindow();
    return true;
}

void CWnd::Attach(const std::shared_ptr<ui::WindowState>& window) {
    if (m_ownsWindow) {
        // Once m_ownsWindow is false nothing here would release the old window, so it has to go
        // first.
        ReleaseWindow();
    }
    m_window = window;
    m_ownsWindow = false;
}

void CWnd::Detach() {
    // An owner keeps its window; only a further handle lets go.
    if (!m_ownsWindow) {
        m_window.reset();
    }
}

int32_t CWnd::GetDlgCtrlID() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->id : 0;
}

CWnd* CWnd::GetParent() const {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return nullptr;
    }
    // A control answers with the window that contains it. A window without a parent answers with
    // its owner, which is held weakly and may be gone by now.
    if (w->parent != nullptr) {
        return w->parent->object;
    }
    std::shared_ptr<ui::WindowState> owner = w->owner.lock();
    return owner && !owner->destroyed ? owner->object : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->topLevel().object : nullptr;
}

CWnd* CWnd::GetSafeOwner(CWnd* parent) {
    CWnd* candidate = parent != nullptr ? parent : ui::MainWindow();
    // When a parent is given but its window is gone, the result is none; the main window does not
    // step in.
    if (candidate == nullptr || candidate->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    return candidate->GetTopLevelParent();
}

void CWnd::SetWindowText(const std::string& text) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return;
    }
    w->text = text;
    if (w->kind == ui::ControlKind::Edit) {
        // Setting an edit's text puts the caret at the start and tells the dialog, as a user's
        // change does.
        w->selectionStart = 0;
        w->selectionEnd = 0;
    }
    NotifyChanged(ui::WindowChange::Text);
    if (w->kind == ui::ControlKind::Edit) {
        // Sent after the host has been told, and also when the new text equals the old, so a
        // handler that sets the same edit's text again would call itself without end.
        NotifyParent(EN_CHANGE);
    }
}

std::string CWnd::GetWindowText() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->text : std::string();
}

int32_t CWnd::GetWindowTextLength() const {
    // Counts the bytes of the string, so a character stored in several bytes counts more than
    // once.
    return static_cast<int32_t>(GetWindowText().size());
}

bool CWnd::EnableWindow(bool enable) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return false;
    }
    // Read before the change, since the return value describes the earlier state.
    bool wasDisabled = !w->enabled;
    if (w->enabled != enable) {
        w->enabled = enable;
        NotifyChanged(ui::WindowChange::Enabled);
    }
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    ui::WindowState* w = GetSafeHwnd();
    // Looks at this window's own flag only; a disabled parent makes no difference here.
    return w != nullptr && w->enabled;
}

bool CWnd::ShowWindow(int32_t showCommand) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return false;
    }
    bool wasVisible = w->visible;
    bool visible = showCommand != SW_HIDE;
    if (w->visible != visible) {
        w->visible = visible;
        NotifyChanged(ui::WindowChange::Visible);
    }
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr && w->visible;
}

void CWnd::SetFocus() {
    ui::WindowState* w = GetSafeHwnd();
    // Only a window with a parent can take the focus this way; a top-level, disabled or hidden one
    // is ignored.
    if (w == nullptr || w->parent == nullptr || !w->enabled || !w->visible) {
        return;
    }
    ui::MoveFocus(*w);
}

bool CWnd::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return false;
    }
    // Clamps before narrowing to 16 bits, which would otherwise wrap. An x of 40000 becomes 32767
    // and an x of -5 stays, while a width of -5 becomes 0.
    auto unit = [](int32_t value, int32_t lowest) {
        return static_cast<int16_t>(
            std::clamp<int32_t>(value, lowest, std::numeric_limits<int16_t>::max()));
    };
    constexpr int32_t kLowest = std::numeric_limits<int16_t>::min();
    ui::DialogRect rect{unit(x, kLowest), unit(y, kLowest), unit(width, 0), unit(height, 0)};
    if (rect.x != w->rect.x || rect.y != w->rect.y || rect.cx != w->rect.cx ||
        rect.cy != w->rect.cy) {
        // Worked out before the new rectangle overwrites the old one; a mere move must not call
        // OnSize.
        bool sized = rect.cx != w->rect.cx || rect.cy != w->rect.cy;
        w->rect = rect;
        NotifyChanged(ui::WindowChange::Geometry);
        if (sized && w->kind == ui::ControlKind::Dialog && w->object != nullptr) {
            // Goes to the state's object rather than to this, so a resize through a further handle
            // still reaches the dialog's own override.
            w->object->OnSize(SIZE_RESTORED, rect.cx, rect.cy);
        }
    }
    return true;
}

ui::DialogRect CWnd::GetWindowRect() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->rect : ui::DialogRect{};
}

void CWnd::GetClientRect(CRect* rect) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        *rect = CRect();
        return;
    }
    ui::UiHost* host = ui::CurrentHost();
    // Without a host the default conversion from dialog units is used. Only the size is kept, so
    // the client area starts at 0, 0.
    CRect place = host != nullptr ? host->PixelRect(*w) : ui::DefaultPixelRect(*w);
    *rect = CRect(0, 0, place.Width(), place.Height());
}

void CWnd::ClientToScreen(CPoint* point) const {
    ui::WindowState* w = GetSafeHwnd();
    ui::UiHost* host = ui::CurrentHost();
    // Without a window or a host the point is left unchanged.
    if (w != nullptr && host != nullptr) {
        CPoint origin = host->ClientOrigin(*w);
        point->x += origin.x;
        point->y += origin.y;
    }
}

void CWnd::ScreenToClient(CPoint* point) const {
    ui::WindowState* w = GetSafeHwnd();
    ui::UiHost* host = ui::CurrentHost();
    if (w != nullptr && host != nullptr) {
        CPoint origin = host->ClientOrigin(*w);
        point->x -= origin.x;
        point->y -= origin.y;
    }
}

void CWnd::SetCapture() {
    ui::WindowState* w = GetSafeHwnd();
    // The flag sits on the top-level state, so all windows below it share one capture. Captures do
    // not nest: a single ReleaseCapture from any of them ends it.
    if (w != nullptr && !w->topLevel().capture) {
        w->topLevel().capture = true;
        ui::NotifyHost(w->topLevel(), ui::WindowChange::Capture);
    }
}

void CWnd::ReleaseCapture() {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr && w->topLevel().capture) {
        w->topLevel().capture = false;
        ui::NotifyHost(w->topLevel(), ui::WindowChange::Capture);
    }
}

bool CWnd::HasCapture() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr && w->topLevel().capture;
}

CSize CWnd::GetMinTrackSize() {
    MINMAXINFO info;
    OnGetMinMaxInfo(&info);
    // A negative answer from the override is raised to 0.
    return CSize{std::max(0, info.ptMinTrackSize.x), std::max(0, info.ptMinTrackSize.y)};
}

CWnd* CWnd::GetDlgItem(int32_t controlId) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return nullptr;
    }
    ui::WindowState* control = w->child(controlId);
    if (control == nullptr) {
        if (ui::UiHost* host = ui::CurrentHost()) {
            host->controlMissing(*w, controlId);
        }
        return nullptr;
    }
    return control->object;
}

void CWnd::SetDlgItemText(int32_t controlId, const std::string& text) {
    if (CWnd* control = GetDlgItem(controlId)) {
        control->SetWindowText(text);
    }
}

std::string CWnd::GetDlgItemText(int32_t controlId) const {
    CWnd* control = GetDlgItem(controlId);
    return control != nullptr ? control->GetWindowText() : std::string();
}

void CWnd::CheckDlgButton(int32_t controlId, int32_t check) {
    CWnd* control = GetDlgItem(controlId);
    if (control == nullptr) {
        return;
    }
    ui::WindowState* w = control->GetSafeHwnd();
    if (w->check != check) {
        w->check = check;
        // Tells the host only; the parent gets no click notification, so setting a check from code
        // does not run the command handler.
        control->NotifyChanged(ui::WindowChange::Check);
    }
}

int32_t CWnd::IsDlgButtonChecked(int32_t controlId) const {
    CWnd* control = GetDlgItem(controlId);
    return control != nullptr ? control->GetSafeHwnd()->check : 0;
}

bool CWnd::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The field has been reported and focused; the dialog stays as it is.
        e->Delete();
        return false;
    }
    return true;
}

uint32_t CWnd::SetTimer(uint32_t timerId, uint32_t milliseconds) {
    ui::WindowState* w = GetSafeHwnd();
    ui::UiHost* host = ui::CurrentHost();
    // An id of 0 is refused because 0 is the return value for failure.
    if (w == nullptr || host == nullptr || timerId == 0) {
        return 0;
    }
    return host->setTimer(*w, timerId, milliseconds) ? timerId : 0;
}

bool CWnd::KillTimer(uint32_t timerId) {
    ui::WindowState* w = GetSafeHwnd();
    ui::UiHost* host = ui::CurrentHost();
    if (w == nullptr || host == nullptr) {
        return false;
    }
    host->killTimer(*w, timerId);
    // True means that the request reached the host, not that such a timer was running.
    return true;
}

bool CWnd::SendCommand(int32_t controlId, NotifyCode code) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || w->object == nullptr) {
        return false;
    }
    // Called on the state's object, so a command sent through a further handle still reaches the
    // owner's override.
    return w->object->OnCommand(controlId, code);
}

void CWnd::Invalidate(bool /*erase*/) {
    NotifyChanged(ui::WindowChange::Redraw);
}

CMenu* CWnd::GetMenu() {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || !w->menu) {
        return nullptr;
    }
    if (!m_menuHandle) {
        m_menuHandle = std::make_unique<CMenu>();
    }
    // One CMenu is kept and pointed at the new model when the window's menu has been replaced, so
    // the pointer handed out stays the same for the life of this object.
    if (m_menuHandle->Model() != w->menu) {
        m_menuHandle->Attach(w->menu);
    }
    return m_menuHandle.get();
}

bool CWnd::SetMenu(CMenu* menu) {
    ui::WindowState* w = GetSafeHwnd();
    // A window inside another cannot carry a menu bar.
    if (w == nullptr || w->parent != nullptr) {
        return false;
    }
    // The window keeps the menu's model, not the CMenu passed in.
    w->menu = menu != nullptr ? menu->Model() : nullptr;
    NotifyChanged(ui::WindowChange::Menu);
    return true;
}

void CWnd::DrawMenuBar() {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr && w->menu) {
        NotifyChanged(ui::WindowChange::Menu);
    }
}

void CWnd::NotifyChanged(ui::WindowChange what) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr) {
        ui::NotifyHost(*w, what);
    }
}

void CWnd::NotifyParent(NotifyCode code) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr) {
        ui::NotifyParentOf(*w, code);
    }
}

void CWnd::AdoptWindow(std::shared_ptr<ui::WindowState> window) {
    // Replaces the pointer without releasing a window held before; CreateTopLevel makes sure first
    // that none is live.
    m_window = std::move(window);
    m_window->object = this;
    m_ownsWindow = true;
}

void CWnd::CreateControlHandles() {
    // Deletes the earlier handle objects, so pointers to them from GetDlgItem must not be used
    // after this call.
    m_controlHandles.clear();
    if (m_window == nullptr) {
        return;
    }
    for (const auto& child : m_window->children) {
        std::unique_ptr<CWnd> handle = makeHandle(child->kind);
        handle->Attach(child);
        // Attach does not set the object pointer, and GetDlgItem returns exactly that pointer.
        child->object = handle.get();
        m_controlHandles.push_back(std::move(handle));
    }
}

void CWnd::ReleaseWindow() {
    std::shared_ptr<ui::WindowState> window = m_window;
    // A second call ends here, so the destructor does nothing more after DestroyWindow.
    if (!window || window->destroyed) {
        return;
    }
    if (ui::UiHost* host = ui::CurrentHost()) {
        // The host hears of it before the marks are set, while the window and its controls still
        // count as live.
        host->windowDestroyed(*window);
    }
    markDestroyed(*window);
}
