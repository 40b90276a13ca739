#pragma once

// CDialog: a dialog built from a template of the resources, modal (DoModal) or modeless
// (Create). Its controls are created from the template in the current resource language;
// DoDataExchange moves the dialog's members to and from them.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/ui/CWnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(uint32_t templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Shows the dialog modally and returns the value given to EndDialog, or −1 when the
    // dialog could not be shown (no template, no host). While it runs, its owner (see
    // CWnd::GetSafeOwner) is disabled.
    virtual int32_t DoModal();
    // Creates the dialog modeless and shows it. False when it could not be created.
    bool Create(uint32_t templateId, CWnd* parent = nullptr);

    // Ends the dialog with a result: a modal loop returns it, a modeless dialog is hidden.
    void EndDialog(int32_t result);
    bool IsEnded() const { return m_ended; }
    int32_t GetResult() const { return m_result; }
    uint32_t GetTemplateId() const { return m_templateId; }
    bool IsModal() const { return m_modal; }

    // The default push button: what Enter presses when the focus is not on a push button.
    // An id the dialog does not have is reported to the host (UiHost::controlMissing).
    void SetDefID(int32_t controlId);
    int32_t GetDefID() const;
    // Moves the focus to a control; an edit gets all its text selected, as with Tab.
    void GotoDlgCtrl(CWnd* control);

    // Runs the handler mapped to the control and code; else a click of IDOK runs OnOK and a
    // click of IDCANCEL (also Esc and the close box) runs OnCancel.
    bool OnCommand(int32_t controlId, NotifyCode code) override;

    // Set-up when the dialog has been built: the default loads the controls with
    // UpdateData(false). True lets the framework give the focus to the first control that
    // takes it; false keeps the focus where the set-up put it.
    virtual bool OnInitDialog();
    // Enter / OK: the default takes the values (UpdateData(true)) and ends with IDOK when
    // they are accepted; otherwise the dialog stays open.
    virtual void OnOK();
    // Esc / Cancel / close box: the default ends with IDCANCEL.
    virtual void OnCancel();
    // The close box, or the desktop closing the window: the default is Esc's (IDCANCEL). A
    // window that must not end on Esc tells the two apart here.
    virtual void OnClose();

protected:
    // Handlers by control id: a click (BN_CLICKED), or any notification code. When the dialog
    // is built, a handler for a control its template lacks (other than IDOK and IDCANCEL,
    // which Enter and Esc send) is reported to the host: it could never run.
    void MapCommand(int32_t controlId, std::function<void()> handler);
    void MapNotify(int32_t controlId, NotifyCode code, std::function<void()> handler);

    uint32_t m_templateId;
    // The window given as parent; a derived dialog may keep another window here.
    CWnd* m_pParentWnd;

private:
    bool BuildFromTemplate(bool modal);
    // OnCreate and the first OnSize; false (the window destroyed) when creation ended.
    bool RunCreate();
    void ReportHandlersWithoutControl() const;
    void RunInitDialog();
    void SetInitialFocus();

    std::map<std::pair<int32_t, uint16_t>, std::function<void()>> m_handlers;
    int32_t m_result = 0;
    bool m_ended = false;
    bool m_modal = false;
};
