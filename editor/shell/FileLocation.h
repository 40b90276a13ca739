#pragma once

// "File location": the default working folders of jobs, imported drawings, tool files and
// production option files, and when those defaults replace the current folders. OK writes
// them and makes them current at once; Cancel writes nothing.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class FileLocation : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgFileLocation;

    // Reads the stored defaults (each the program folder when none is stored) and the apply
    // mode (1 when none is stored).
    explicit FileLocation(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    std::string m_jobsFolder;
    std::string m_importFolder;
    std::string m_toolsFolder;
    std::string m_prodOptionsFolder;
    // 0 when leaving this dialog, 1 when starting Velto, 2 for each file access.
    int32_t m_applyDefault = 1;

private:
    // Picks a folder for one field, starting at the field's folder.
    void BrowseFor(std::string& folder, uint32_t titleId);
};
