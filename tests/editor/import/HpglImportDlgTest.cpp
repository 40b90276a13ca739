// The HPGL import dialog on the headless host: the pens' tools and colours from the settings,
// the lists selected by the start of the name, the colour buttons it draws itself, the colour
// chooser, and what OK and Cancel leave in the settings.
#include "editor/import/HpglImportDlg.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/plotter/Tool.h"
#include "platform/registry/RegistryKey.h"
#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace editor_ids;
using Names = std::vector<std::string>;

// Every value of the dialog's settings section: name, type and bytes.
std::vector<std::pair<std::string, std::string>> StoredChoice() {
    // A snapshot for comparing the section before and after a dialog. A missing section gives an
    // empty list, just like one without values.
    std::vector<std::pair<std::string, std::string>> values;
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, GetSettingsKeyPath() + "\\HPGLImport", key) !=
        RegistryStatus::success) {
        return values;
    }
    std::string name;
    uint32_t type = 0;
    std::string data;
    for (uint32_t i = 0; key.EnumValue(i, name, &type, &data) == RegistryStatus::success; ++i) {
        // The type is put in front of the bytes, so a value rewritten with another type counts as
        // a difference too.
        values.emplace_back(name, std::to_string(type) + ":" + data);
    }
    return values;
}

// Picks the records of one drawing operation and keeps their order, so the first frame found is
// the first one drawn.
std::vector<ui::DcRecord> RecordsOf(const std::vector<ui::DcRecord>& records, ui::DcOp op) {
    std::vector<ui::DcRecord> found;
    for (const ui::DcRecord& record : records) {
        if (record.op == op) {
            found.push_back(record);
        }
    }
    return found;
}

class HpglImportDlgTest : public test::HeadlessUiTest {
protected:
    HpglImportDlgTest() {
        // Every case starts at the dialog's first use, whatever earlier tests of this process
        // (the HPGL imports among them) left in its section.
        RegistryKey::Delete(RegistryRoot::currentUser, GetSettingsKeyPath() + "\\HPGLImport");
        // The tests refer to these tools by position: Kiss cut is 0, Knife 1, Pen 2 and Velto
        // Camera 3.
        for (const char* name : {"Kiss cut", "Knife", "Pen", "Velto Camera"}) {
            tools.push_back(std::make_unique<Tool>(name, "", "", "", ""));
        }
    }

    // Shows the dialog, lets the answer act on it, and returns DoModal's result.
    int32_t Show(HpglImportDlg& dialog, std::function<void(ui::DialogDriver&)> answer) {
        // The answer has to be queued first, because DoModal doesn't return until the dialog has
        // been closed, and the answer is what closes it.
        host.answerNextDialog(kDlgHpglImport, std::move(answer));
        return dialog.DoModal();
    }

    ToolList tools;
};

// The controls of the four pens have consecutive numbers, so the first one plus the pen's index
// reaches each of them. Control names count from 1, the stored values Tool0 to Tool3 from 0.
TEST_F(HpglImportDlgTest, OnFirstUseEveryPenHasTheFirstToolAndBlack) {
    HpglImportDlg dialog(tools);
    const int32_t result = Show(dialog, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "HPGL Import");
        for (int32_t pen = 0; pen < 4; ++pen) {
            EXPECT_EQ(d.items(kCtlHpglImportTool1 + pen),
                      (Names{"Kiss cut", "Knife", "Pen", "Velto Camera"}));
            EXPECT_EQ(d.currentItem(kCtlHpglImportTool1 + pen), 0);
            std::vector<ui::DcRecord> ellipses =
                RecordsOf(d.DrawItem(kCtlHpglImportColor1 + pen), ui::DcOp::Ellipse);
            // Inside a lambda ASSERT leaves only the lambda, here before OK is pressed; the checks
            // after Show still run.
            ASSERT_EQ(ellipses.size(), 1u);
            EXPECT_EQ(ellipses[0].state.brush.color, RGB(0, 0, 0));
        }
        d.press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    for (int32_t pen = 0; pen < 4; ++pen) {
        EXPECT_EQ(dialog.m_toolNames[pen], "Kiss cut");
        EXPECT_EQ(dialog.m_colors[pen], 0u);
        // The defaults "?" and -1 differ from what is expected, so a value that was never stored
        // can't pass for the first tool or for black, which is 0.
        EXPECT_EQ(ReadRegistryString("?", "Tool" + std::to_string(pen), "HPGLImport"), "Kiss cut");
        EXPECT_EQ(ReadRegistryInt(-1, "ToolColor" + std::to_string(pen), "HPGLImport"), 0);
    }
}

// The stored text has to be the start of a tool's name: kni finds Knife, Laser finds nothing and
// gives -1, and the empty text is the start of any name, so it finds the first tool.
TEST_F(HpglImportDlgTest, AStoredNameSelectsTheFirstToolItBeginsWithoutRegardToCase) {
    WriteRegistryString("kni", "Tool0", "HPGLImport");    // the start of a tool's name
    WriteRegistryString("Laser", "Tool1", "HPGLImport");  // no tool of the job any more
    WriteRegistryString("", "Tool2", "HPGLImport");       // chosen empty before
    WriteRegistryString("VELTO CAMERA", "Tool3", "HPGLImport");
    HpglImportDlg dialog(tools);
    Show(dialog, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.currentItem(kCtlHpglImportTool1), 1);
        EXPECT_EQ(d.currentItem(kCtlHpglImportTool2), -1);
        EXPECT_EQ(d.currentItem(kCtlHpglImportTool3), 0);
        EXPECT_EQ(d.currentItem(kCtlHpglImportTool4), 3);
        d.press(IDOK);
    });
    // OK takes the names as the list spells them, so kni becomes Knife, and the pen without a
    // selection gets an empty name.
    EXPECT_EQ(dialog.m_toolNames,
              (std::array<std::string, 4>{"Knife", "", "Kiss cut", "Velto Camera"}));
    // A pen without a tool is stored with an empty name ...
    EXPECT_EQ(ReadRegistryString("?", "Tool1", "HPGLImport"), "");

    // ... which selects the first tool the next time.
    HpglImportDlg again(tools);
    Show(again, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.currentItem(kCtlHpglImportTool2), 0);
        d.press(IDCANCEL);
    });
}

TEST_F(HpglImportDlgTest, ColourButtonsDrawASunkenFrameAndACircleInThePensColour) {
    // ToolColor1 belongs to the second pen and so to the button kCtlHpglImportColor2. A colour
    // uses only the lower 24 bits, so the cast to a signed number loses nothing.
    WriteRegistryInt(static_cast<int32_t>(RGB(0, 128, 255)), "ToolColor1", "HPGLImport");
    HpglImportDlg dialog(tools);
    Show(dialog, [](ui::DialogDriver& d) {
        const CRect area = ui::DialogDriver::PixelRect(d.control(kCtlHpglImportColor2)->rect);
        std::vector<ui::DcRecord> records = d.DrawItem(kCtlHpglImportColor2);
        std::vector<ui::DcRecord> frames = RecordsOf(records, ui::DcOp::Draw3dRect);
        // Two frames, one inside the other. Draw3dRect takes the colour of the top and left sides
        // first, then that of the bottom and right; dark before light makes the button look
        // sunken.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].rect, area);
        EXPECT_EQ(frames[0].color, kColor3dDarkShadow);
        EXPECT_EQ(frames[0].color2, kColor3dLight);
        CRect inner = area;
        inner.DeflateRect(1, 1);
        EXPECT_EQ(frames[1].rect, inner);
        EXPECT_EQ(frames[1].color, kColor3dShadow);
        EXPECT_EQ(frames[1].color2, kColor3dLight);
        std::vector<ui::DcRecord> ellipses = RecordsOf(records, ui::DcOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        CRect circle = area;
        // The frames take the two outer pixels on each side, and a third stays free between them
        // and the circle.
        circle.DeflateRect(3, 3);
        EXPECT_EQ(ellipses[0].rect, circle);
        EXPECT_EQ(ellipses[0].state.brush.color, RGB(0, 128, 255));
        EXPECT_FALSE(ellipses[0].state.brush.hollow);
        // A pen of width 0 draws a line one pixel wide in GDI.
        EXPECT_EQ(ellipses[0].state.pen, (PenAttributes{PS_SOLID, 0, RGB(0, 0, 0)}));
        // Nothing stays selected in the device after the drawing.
        EXPECT_EQ(records.front().op, ui::DcOp::SaveDC);
        EXPECT_EQ(records.back().op, ui::DcOp::RestoreDC);
        // The restored state must equal the one at the start, brush and pen included.
        EXPECT_TRUE(records.back().state == records.front().state);
        d.press(IDCANCEL);
    });
}

TEST_F(HpglImportDlgTest, TheColourChooserOpensOnThePensColourAndItsChoiceIsKeptOnOk) {
    WriteRegistryInt(static_cast<int32_t>(RGB(1, 2, 3)), "ToolColor2", "HPGLImport");
    HpglImportDlg dialog(tools);
    // The answers are used in the order they are queued, so the first press below gets the colour
    // and the second is cancelled.
    host.answerNextColorDialog(RGB(200, 100, 0));
    host.cancelNextColorDialog();
    Show(dialog, [this](ui::DialogDriver& d) {
        // Redraws are counted from here, since showing the dialog may have asked for some already.
        const int32_t before = host.RedrawRequests();
        d.press(kCtlHpglImportColor3);
        EXPECT_EQ(host.RedrawRequests(), before + 1) << "the dialog is drawn again";
        d.press(kCtlHpglImportColor4);  // cancelled: nothing changes
        EXPECT_EQ(host.RedrawRequests(), before + 1);
        // The button already draws with the new colour before OK is pressed.
        std::vector<ui::DcRecord> ellipses =
            RecordsOf(d.DrawItem(kCtlHpglImportColor3), ui::DcOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].state.brush.color, RGB(200, 100, 0));
        d.press(IDOK);
    });
    // The cancelled chooser counts too, which shows that the second button did open one.
    ASSERT_EQ(host.colorDialogs().size(), 2u);
    EXPECT_EQ(host.colorDialogs()[0].initialColor, RGB(1, 2, 3));
    EXPECT_EQ(dialog.m_colors[2], RGB(200, 100, 0));
    EXPECT_EQ(dialog.m_colors[3], 0u);
    EXPECT_EQ(ReadRegistryInt(-1, "ToolColor2", "HPGLImport"),
              static_cast<int32_t>(RGB(200, 100, 0)));
}

TEST_F(HpglImportDlgTest, CancelLeavesTheSettingsAsTheyWere) {
    WriteRegistryString("Pen", "Tool0", "HPGLImport");
    WriteRegistryInt(static_cast<int32_t>(RGB(9, 9, 9)), "ToolColor0", "HPGLImport");
    {
        // What the dialog reads on first use is stored as it is read.
        HpglImportDlg reading(tools);
    }
    // Only two values were written above; making a dialog added the other six, for a name and a
    // colour for each of four pens. Without that first dialog, the one under test would add them
    // itself, and the comparison at the end would fail though Cancel had stored nothing.
    const auto before = StoredChoice();
    ASSERT_EQ(before.size(), 8u);

    HpglImportDlg dialog(tools);
    host.answerNextColorDialog(RGB(255, 255, 0));
    const int32_t result = Show(dialog, [](ui::DialogDriver& d) {
        // Both the tool and the colour are changed before Cancel, so either one would show in the
        // comparison if it were stored.
        d.select(kCtlHpglImportTool1, 3);
        d.press(kCtlHpglImportColor1);
        d.press(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(StoredChoice(), before);
}

// With no tools the list has nothing to select, and OK must still work and give an empty name.
TEST_F(HpglImportDlgTest, AJobWithoutToolsGivesEmptyNames) {
    ToolList none;
    HpglImportDlg dialog(none);
    Show(dialog, [](ui::DialogDriver& d) {
        EXPECT_TRUE(d.items(kCtlHpglImportTool1).empty());
        d.press(IDOK);
    });
    EXPECT_EQ(dialog.m_toolNames[0], "");
}

}  // namespace
