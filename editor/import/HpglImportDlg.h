#pragma once

// The dialog the HPGL reader shows before it reads a file: for each of the pens 1 to 4 one of
// the job's tools and a colour. Every layer a pen selects gets that tool's name, its default
// cutting values and that colour. The choice is kept in the settings (section HPGLImport,
// "Tool<i>" and "ToolColor<i>" for pen i + 1) from one import to the next.
#include <array>
#include <cstdint>
#include <string>

#include "common/plotter/ToolList.h"
#include "platform/ui/CDCTypes.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class HpglImportDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgHpglImport;
    static constexpr int32_t kPens = 4;

    // Reads the stored choice; a pen never chosen has the job's first tool (an empty name when
    // the job has no tool) and black.
    explicit HpglImportDlg(const ToolList& tools, CWnd* parent = nullptr);

    // Fills each pen's list with the job's tools in list order and selects the first whose name
    // begins with the pen's tool name, without regard to case (none when no name begins so).
    bool OnInitDialog() override;
    // Each list's selected tool name; a list without a selection gives an empty name.
    void DoDataExchange(CDataExchange* dx) override;
    // Takes the lists and stores the choice, then ends the dialog with IDOK.
    void OnOK() override;
    // The colour buttons show their pen's colour; other items are left to the framework.
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override;

    // Pen 1 to 4: a sunken frame around the button and a circle in the pen's colour.
    void DrawPenColor(int32_t pen, const ui::DrawItem& item);
    // Pen 1 to 4: the colour chooser on the pen's colour; a colour chosen replaces it and the
    // dialog is drawn again.
    void ChoosePenColor(int32_t pen);

    std::array<std::string, kPens> m_toolNames;  // pen n in entry n − 1
    std::array<COLORREF, kPens> m_colors{};

private:
    const ToolList& m_tools;
};
