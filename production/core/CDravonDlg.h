#pragma once

// The main window of the production program when it is started without a job: the job file to
// produce, or one of the modes (port set-up, camera calibration, its check, the mark test).
// A mode button runs its mode at once and then closes the window, so that nothing further runs.
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/production/ProductionIds.h"

class CDravonDlg : public CDialog {
public:
    enum { IDD = dravon_ids::kDlgDravon };

    // The engine of a mode reads its plotter definitions from definitionFile, or from the
    // program folder when it is empty.
    explicit CDravonDlg(std::string definitionFile = {}, CWnd* parent = nullptr);

    // The job file to produce after OK.
    std::string m_fileName;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Runs the mode, shows its error text when it reports failure, then ends the dialog with
    // Cancel.
    void RunMode(const char* mode);

    std::string definitionFile_;
};
