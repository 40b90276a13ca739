/*
 * Takes a job file name for the caller to run after OK, or runs a mode itself, inside the button's
 * command, while the dialog is still open.
 */
#include "production/core/CDravonDlg.h"

#include <utility>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "production/core/DravonCommandLine.h"
#include "production/core/Plotter.h"

using namespace dravon_ids;

CDravonDlg::CDravonDlg(std::string definitionFile, CWnd* parent)
    : CDialog(IDD, parent), definitionFile_(std::move(definitionFile)) {
    MapCommand(kCtlDravonSetup, [this] { RunMode(kModeSetup.data()); });
    MapCommand(kCtlDravonCalibrate, [this] { RunMode(kModeCalibrate.data()); });
    MapCommand(kCtlDravonTest, [this] { RunMode(kModeTest.data()); });
    MapCommand(kCtlDravonCheck, [this] { RunMode(kModeCheckCalibration.data()); });
}

void CDravonDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlDravonFileName, m_fileName);
}

void CDravonDlg::RunMode(const char* mode) {
    {
        // The inner block destroys the engine before the dialog is told to end.
        Plotter plotter(mode, definitionFile_);
        if (!plotter.Run() && plotter.HasMessage()) {
            AfxMessageBox(plotter.GetErrorText(), MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // Cancel keeps the caller from running a file name that was typed before the button was
    // pressed.
    EndDialog(IDCANCEL);
}
