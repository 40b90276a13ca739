// The HPGL import dialog shown by the Qt host: its window, its tool lists, and the colour of
// each pen painted on its button.
#include "editor/import/HpglImportDlg.h"

#include <memory>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/plotter/Tool.h"
#include "platform/ui/qt/PainterDC.h"
#include "resources/editor/EditorIds.h"
#include "tests/resources/EditorQtTest.h"

namespace {

using namespace editor_ids;
using HpglImportDlgQt = test::EditorQtTest;

TEST_F(HpglImportDlgQt, ShowsThePensToolsAndPaintsEachCircleInItsColour) {
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(250, 200, 0)};
    for (int32_t i = 0; i < 4; ++i) {
        // The settings are written before the dialog is built, so that it finds them. The keys
        // count from zero: "ToolColor0" to "ToolColor3" belong to pens 1 to 4.
        WriteRegistryInt(static_cast<int32_t>(colors[i]), "ToolColor" + std::to_string(i),
                         "HPGLImport");
    }
    // "Tool1" is the second pen's key, which is why the control named kCtlHpglImportTool2 is
    // checked below. "Pen" is also the second tool in the list, so a combo box that merely showed
    // its first entry would read "Knife" and fail.
    WriteRegistryString("Pen", "Tool1", "HPGLImport");
    ToolList tools;
    tools.push_back(std::make_unique<Tool>("Knife", "", "", "", ""));
    tools.push_back(std::make_unique<Tool>("Pen", "", "", "", ""));

    HpglImportDlg dialog(tools);
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "HPGL Import");
        auto* second = test::ControlWidgetAs<QComboBox>(*host, dialog, kCtlHpglImportTool2);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->count(), 2);
        EXPECT_EQ(second->currentText(), "Pen");
        EXPECT_FALSE(second->isEditable());
        for (int32_t pen = 0; pen < 4; ++pen) {
            // This relies on the four colour buttons having consecutive ids, starting at
            // kCtlHpglImportColor1.
            QWidget* button = test::ControlWidget(*host, dialog, kCtlHpglImportColor1 + pen);
            ASSERT_NE(button, nullptr);
            // grab() renders the button into a pixmap, so the painted result itself is checked:
            // the centre lies inside the circle, the corner on the frame.
            const QImage picture = button->grab().toImage();
            EXPECT_EQ(picture.pixelColor(button->rect().center()),
                      ui::PainterDC::ToQColor(colors[pen]))
                << "pen " << pen + 1;
            // The sunken frame's outer edge: dark shadow at the top left.
            EXPECT_EQ(picture.pixelColor(0, 0), ui::PainterDC::ToQColor(kColor3dDarkShadow));
        }
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
