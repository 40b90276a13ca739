/*
 * Turns a dialog template into a tree of window states and runs it through the current UI host,
 * either in a modal loop or modeless. DoModal and Create share the same path: the tree is built
 * and adopted, the creation hooks run, the host is told of the window, and only then does
 * OnInitDialog load the controls. Notifications arrive at OnCommand, which prefers a mapped
 * handler to the built-in OK and Cancel. EndDialog only records the result and the ended flag; the
 * window is destroyed separately. Hooks may end or destroy the dialog, so the steps after them
 * check again.
 */
#include "platform/ui/CDialog.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowDisabler.h"

namespace {

// An id named by the template wins, then the first push button styled as default. IDOK is the
// fallback even when the dialog has no such control.
int32_t defaultButtonOf(const ui::DialogTemplate& dialog) {
    if (dialog.defaultButton != 0) {
        return dialog.defaultButton;
    }
    for (const ui::ControlTemplate& control : dialog.controls) {
        if (control.kind == ui::ControlKind::PushButton &&
            (control.style & ui::Style::DefaultButton) != 0) {
            return control.id;
        }
    }
    return IDOK;
}

// The parent link is a plain pointer while the dialog holds its children by shared_ptr, so the two
// do not keep each other alive. The dialog state must therefore stay at the same address.
std::shared_ptr<ui::WindowState> buildControl(const ui::ControlTemplate& source,
                                              ui::Language language, ui::WindowState& dialog) {
    auto control = std::make_shared<ui::WindowState>();
    control->id = source.id;
    control->kind = source.kind;
    control->style = source.style;
    control->text = source.text.in(language);
    control->rect = source.rect;
    control->iconId = source.iconId;
    for (const ui::LocalText& item : source.items) {
        control->items.push_back({item.in(language), 0});
    }
    control->enabled = (source.style & ui::Style::Disabled) == 0;
    control->visible = (source.style & ui::Style::Hidden) == 0;
    control->parent = &dialog;
    return control;
}

bool takesFocus(const ui::WindowState& control) {
    return ui::CanTakeFocus(control.kind) && control.hasStyle(ui::Style::TabStop) &&
           control.enabled && control.visible;
}

}  // namespace

CDialog::CDialog(uint32_t templateId, CWnd* parent)
    : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // Destroyed here rather than in CWnd's destructor, so that the host still sees a whole
    // dialog when it is told the window goes.
    if (GetSafeHwnd() != nullptr) {
        CDialog::DestroyWindow();
    }
}

// A dialog whose window already exists makes BuildFromTemplate fail, and −1 is returned before the
// closer is set up, so the window already open is left alone.
int32_t CDialog::DoModal() {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr || !BuildFromTemplate(true) || !RunCreate()) {
        return -1;
    }
    // Declared before ownerDisabled and so destroyed after it: the owner is enabled again while
    // the dialog's window still exists. The return value has been read by then.
    struct Closer {
        CDialog* dialog;
        ~Closer() { dialog->DestroyWindow(); }
    } closer{this};
    // The owner gets its enabled state back when the dialog ends, whichever way it ends.
    const ui::WindowDisabler ownerDisabled(GetSafeHwnd()->owner.lock());
    host->windowCreated(*GetSafeHwnd());
    RunInitDialog();
    // OnInitDialog may already have called EndDialog; the loop is then skipped and that result
    // returned.
    if (!m_ended && GetSafeHwnd() != nullptr) {
        host->runModalLoop(*this);
    }
    m_ended = true;
    return m_result;
}

bool CDialog::Create(uint32_t templateId, CWnd* parent) {
    ui::UiHost* host = ui::CurrentHost();
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (host == nullptr || !BuildFromTemplate(false) || !RunCreate()) {
        return false;
    }
    host->windowCreated(*GetSafeHwnd());
    RunInitDialog();
    // The set-up may have destroyed the window, so the handle is tested before the host is asked
    // to show it.
    if (GetSafeHwnd() == nullptr || !host->showModeless(*this)) {
        DestroyWindow();
        return false;
    }
    return true;
}

// Result and flag are set before the notification, so whoever reacts to it can read both. A
// modeless dialog is only hidden here and its window goes on existing.
void CDialog::EndDialog(int32_t result) {
    m_result = result;
    m_ended = true;
    NotifyChanged(ui::WindowChange::Ended);
    if (!m_modal) {
        ShowWindow(SW_HIDE);
    }
}

// A missing id is reported but still stored. Zero is accepted without a report, and an unchanged
// id sends no notification.
void CDialog::SetDefID(int32_t controlId) {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr && controlId != 0 && w->child(controlId) == nullptr) {
        if (ui::UiHost* host = ui::CurrentHost()) {
            host->controlMissing(*w, controlId);
        }
    }
    if (w != nullptr && w->defaultButton != controlId) {
        w->defaultButton = controlId;
        NotifyChanged(ui::WindowChange::DefaultButton);
    }
}

int32_t CDialog::GetDefID() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->defaultButton : 0;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    ui::WindowState* w = control != nullptr ? control->GetSafeHwnd() : nullptr;
    if (w == nullptr) {
        return;
    }
    // A field one types into comes with its text selected, to be typed over; a text only to
    // be read opens at its start with nothing selected.
    const bool textToRead = w->hasStyle(ui::Style::MultiLine) && w->hasStyle(ui::Style::ReadOnly);
    if (w->kind == ui::ControlKind::Edit) {
        // SetSel(0, -1) selects the whole text and SetSel(0, 0) puts the caret at the start. The
        // cast is unchecked: the object of an Edit control has to be a CEdit.
        static_cast<CEdit*>(w->object)->SetSel(0, textToRead ? 0 : -1);
    }
    control->SetFocus();
}

// Mapped handlers come first, so mapping a click of IDOK replaces OnOK altogether. False means
// that nobody handled the notification.
bool CDialog::OnCommand(int32_t controlId, NotifyCode code) {
    auto found = m_handlers.find({controlId, static_cast<uint16_t>(code)});
    if (found != m_handlers.end()) {
        // A copy: the handler may remap itself while it runs.
        std::function<void()> handler = found->second;
        handler();
        return true;
    }
    if (code == BN_CLICKED && controlId == IDOK) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && controlId == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    // Sent as a click of Cancel rather than by calling OnCancel, so that a handler mapped to
    // IDCANCEL also hears the close box.
    OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::MapCommand(int32_t controlId, std::function<void()> handler) {
    MapNotify(controlId, BN_CLICKED, std::move(handler));
}

void CDialog::MapNotify(int32_t controlId, NotifyCode code, std::function<void()> handler) {
    // One handler per control and code: a later mapping replaces the earlier one.
    m_handlers[{controlId, static_cast<uint16_t>(code)}] = std::move(handler);
}

bool CDialog::BuildFromTemplate(bool modal) {
    const ui::DialogTemplate* source = ui::FindDialogTemplate(m_templateId);
    if (source == nullptr || GetSafeHwnd() != nullptr) {
        return false;
    }
    ui::Language language = ui::CurrentLanguage();
    auto dialog = std::make_shared<ui::WindowState>();
    dialog->kind = ui::ControlKind::Dialog;
    dialog->id = static_cast<int32_t>(m_templateId);
    dialog->templateId = m_templateId;
    dialog->text = source->caption.in(language);
    dialog->rect = source->rect;
    dialog->modal = modal;
    dialog->resizable = source->resizable;
    dialog->defaultButton = defaultButtonOf(*source);
    if (CWnd* owner = GetSafeOwner(m_pParentWnd)) {
        dialog->owner = owner->WindowModel();
    }
    for (const ui::ControlTemplate& control : source->controls) {
        dialog->children.push_back(buildControl(control, language, *dialog));
    }
    // The children must be in place before the window is adopted and the control handles are made;
    // the report then looks up controls in the adopted window.
    AdoptWindow(dialog);
    CreateControlHandles();
    ReportHandlersWithoutControl();
    // Reset on each build, so that a dialog object shown a second time does not start out ended.
    m_result = 0;
    m_ended = false;
    m_modal = modal;
    return true;
}

void CDialog::ReportHandlersWithoutControl() const {
    ui::WindowState* w = GetSafeHwnd();
    ui::UiHost* host = ui::CurrentHost();
    if (w == nullptr || host == nullptr) {
        return;
    }
    // Enter and Esc arrive as IDOK and IDCANCEL whether or not the dialog has those buttons.
    int32_t reported = 0;
    // The map is sorted by control id, then code, so the handlers of one control are neighbours.
    // With 1001 missing but mapped for two codes, the second finds reported == 1001 and the host
    // hears of it once.
    for (const auto& [key, handler] : m_handlers) {
        int32_t controlId = key.first;
        if (controlId != IDOK && controlId != IDCANCEL && controlId != reported &&
            w->child(controlId) == nullptr) {
            host->controlMissing(*w, controlId);
            reported = controlId;
        }
    }
}

bool CDialog::RunCreate() {
    if (!OnCreate()) {
        DestroyWindow();
        return false;
    }
    // The first size, as a new window hears it before it is set up.
    ui::DialogRect rect = GetWindowRect();
    OnSize(SIZE_RESTORED, rect.cx, rect.cy);
    // OnSize can destroy the window too, hence the second look at the handle.
    return GetSafeHwnd() != nullptr;
}

void CDialog::RunInitDialog() {
    bool focusFirstControl = OnInitDialog();
    if (focusFirstControl && !m_ended) {
        SetInitialFocus();
    }
}

// Goes through the children in template order and uses GotoDlgCtrl, so an edit that gets the first
// focus has its text selected as well.
void CDialog::SetInitialFocus() {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return;
    }
    for (const auto& control : w->children) {
        if (takesFocus(*control)) {
            GotoDlgCtrl(control->object);
            return;
        }
    }
}
