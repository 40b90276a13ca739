/*
 * Lets the user give each pen a tool name and a colour, and remembers both in the registry. The
 * constructor loads the stored choices into two arrays, which the dialog then works on: the combo
 * boxes exchange the names through DoDataExchange, while the colour buttons change their entry
 * through ChoosePenColor and are painted from it by DrawPenColor. Only OnOK writes the arrays
 * back, so a cancelled dialog leaves the stored choices as they were.
 */
#include "editor/import/HpglImportDlg.h"

#include "common/core/RegistrySettings.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DrawingObjects.h"

namespace {

using namespace editor_ids;

const char* const kSection = "HPGLImport";

// The index counts from 0, so pen 1 is stored under "Tool0".
std::string ToolValueName(int32_t index) {
    return "Tool" + std::to_string(index);
}

std::string ColorValueName(int32_t index) {
    return "ToolColor" + std::to_string(index);
}

}  // namespace

HpglImportDlg::HpglImportDlg(const ToolList& tools, CWnd* parent)
    : CDialog(IDD, parent), m_tools(tools) {
    // The default for a pen without a stored tool; empty when the list is empty or starts with a
    // null entry.
    const std::string firstTool =
        !m_tools.empty() && m_tools.front() != nullptr ? m_tools.front()->Name : std::string();
    for (int32_t i = 0; i < kPens; ++i) {
        m_toolNames[i] = ReadRegistryString(firstTool, ToolValueName(i), kSection);
        m_colors[i] = static_cast<COLORREF>(ReadRegistryInt(0, ColorValueName(i), kSection));
        // Captures i by value because the handler runs after the loop has ended; button 0 passes
        // pen 1.
        MapCommand(kCtlHpglImportColor1 + i, [this, i] { ChoosePenColor(i + 1); });
    }
}

bool HpglImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int32_t i = 0; i < kPens; ++i) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlHpglImportTool1 + i));
        if (list == nullptr) {
            continue;
        }
        list->ResetContent();
        for (const auto& tool : m_tools) {
            if (tool != nullptr) {
                list->AddString(tool->Name);
            }
        }
        // Has to follow the filling of the list, which ResetContent emptied.
        list->SelectString(-1, m_toolNames[i]);
    }
    return true;
}

void HpglImportDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int32_t i = 0; i < kPens; ++i) {
        DDX_CBString(dx, kCtlHpglImportTool1 + i, m_toolNames[i]);
    }
}

void HpglImportDlg::OnOK() {
    // A failed transfer keeps the dialog open and writes nothing.
    if (!UpdateData(true)) {
        return;
    }
    for (int32_t i = 0; i < kPens; ++i) {
        WriteRegistryString(m_toolNames[i], ToolValueName(i), kSection);
        WriteRegistryInt(static_cast<int32_t>(m_colors[i]), ColorValueName(i), kSection);
    }
    EndDialog(IDOK);
}

void HpglImportDlg::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    if (controlId >= kCtlHpglImportColor1 && controlId < kCtlHpglImportColor1 + kPens) {
        DrawPenColor(controlId - kCtlHpglImportColor1 + 1, item);
        return;
    }
    CDialog::OnDrawItem(controlId, item);
}

void HpglImportDlg::DrawPenColor(int32_t pen, const ui::DrawItem& item) {
    if (pen < 1 || pen > kPens || item.dc == nullptr) {
        return;
    }
    CDC& dc = *item.dc;
    CRect frame = item.rect;
    dc.Draw3dRect(frame, kColor3dDarkShadow, kColor3dLight);
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(frame, kColor3dShadow, kColor3dLight);

    // The two frames take 2 pixels on each side, so 3 leaves a gap of one: a 20 by 20 button gets
    // a 14 by 14 circle.
    CRect circle = item.rect;
    circle.DeflateRect(3, 3);
    CBrush fill(m_colors[pen - 1]);
    CPen outline(PS_SOLID, 0, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&fill);
    CPen* oldPen = dc.SelectObject(&outline);
    dc.Ellipse(circle);
    // The old objects go back before fill and outline are destroyed, as GDI objects must not be
    // deleted while selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void HpglImportDlg::ChoosePenColor(int32_t pen) {
    if (pen < 1 || pen > kPens) {
        return;
    }
    CColorDialog chooser(m_colors[pen - 1], this);
    if (chooser.DoModal() != IDOK) {
        return;
    }
    m_colors[pen - 1] = chooser.GetColor();
    Invalidate();
}
