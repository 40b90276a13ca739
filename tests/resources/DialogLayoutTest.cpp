// Every dialog of both programs, shown by the Qt host in each of the four languages: no control
// outside its dialog, no two overlapping, no text cut off, the right caption. The pictures land
// in the build folder's dialog-pictures, for a person to look at.
#include "platform/ui/qt/DialogWindow.h"

#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/dialogs/ConfirmDlg.h"
#include "common/dialogs/EnterString.h"
#include "common/dialogs/ShowTextDlg.h"
#include "common/plotter/Tool.h"
#include "editor/barcode/BarcodeSearch.h"
#include "editor/document/AddRegmarkLayerDlg.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/EditLayer.h"
#include "editor/document/Layer.h"
#include "editor/document/ShapeDlg.h"
#include "editor/import/HpglImportDlg.h"
#include "editor/preparation/EditTools.h"
#include "editor/preparation/LongJob.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/text/TextDlg.h"
#include "editor/tools/ContourDlg.h"
#include "editor/tools/GlueLineDialog.h"
#include "editor/tools/Optimize.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/QtText.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/resources/EditorQtTest.h"
#include "tests/resources/LayoutCheck.h"
#include "tests/support/ProgramResources.h"

namespace {

using namespace common_ids;

// Pairs a program with its name, which both prefixes failure messages and serves as the folder
// that the template pictures of that program are written to.
struct Program {
    const char* name;
    test::Program program;
};

const Program kPrograms[] = {
    {"editor", test::Program::Editor},
    {"production", test::Program::Production},
};

// The test parameters. Each value selects the resource language and also ends up in the test names
// and picture names, so the values have to differ from one another.
const uint32_t kLanguages[] = {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish,
                               ui::kLcidFrench};

// Starts each fault on an indented line of its own, so the result can be streamed straight after a
// name: faults "a" and "b" give "\n  a\n  b". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += "\n  " + fault;
    }
    return text;
}

// Checks a dialog on screen and writes its picture.
void checkShownDialog(const ui::QtHost& host, const CDialog& dialog, const std::string& caption,
                      const std::string& folder, const std::string& name) {
    // The dialog must be open at this point, since the host is asked for its live window. A failed
    // ASSERT returns from this helper alone: the callers' callbacks go on to send their Escape, so
    // a missing window does not leave a modal loop waiting.
    ui::DialogWindow* window = host.dialogWindowOf(dialog);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->windowTitle(), ui::ToQString(caption)) << name;
    // EXPECT rather than ASSERT, so that the picture below is still written for a dialog with
    // faults, which is when it is needed most.
    std::vector<std::string> faults = test::LayoutFaults(*window);
    EXPECT_TRUE(faults.empty()) << name << joined(faults);
    test::WritePicture(*window, folder, name);
}

// The parameter is the language id. Each test sets it as the resource language itself before it
// loads a string or opens a dialog.
class DialogLayoutTest : public test::EditorQtTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    uint32_t language() const { return GetParam(); }
    // Keeps the pictures of the four languages apart, as they share folders and base names.
    std::string suffix() const { return "-" + std::to_string(language()); }
};

// Opens each template through a plain CDialog, so the controls hold what the template gives them
// and no dialog class has filled them in. This also reaches templates that the content test below
// does not open.
TEST_P(DialogLayoutTest, EveryTemplateOfBothProgramsFits) {
    for (const Program& program : kPrograms) {
        test::InstallProgram(program.program);
        // Set again after each install, so the check does not depend on the language outliving a
        // change of program.
        SetResourceLanguage(language());
        for (uint32_t id : ui::DialogTemplateIds()) {
            const ui::DialogTemplate* source = ui::FindDialogTemplate(id);
            CDialog dialog(id);
            // Create returns with the dialog still open, so the check can follow directly without
            // a modal callback. A failure here ends the whole test for this language, including
            // the templates and the program still to come.
            ASSERT_TRUE(dialog.Create(id)) << program.name << " " << id;
            checkShownDialog(*host, dialog, source->caption.in(ui::CurrentLanguage()), program.name,
                             std::to_string(id) + suffix());
        }
    }
}

// The dialogs built so far, as their code fills them.
TEST_P(DialogLayoutTest, TheProgramsDialogsFitWithTheirContent) {
    using editor_ids::kDlgLongJob;
    using editor_ids::kDlgProd;
    SetResourceLanguage(language());
    // The template test writes its editor pictures to the same folder. The names cannot collide:
    // those begin with a template number, these with a class name.
    const std::string folder = "editor";

    CProgressDlg progress;
    ASSERT_TRUE(progress.Create());
    progress.SetRange(0, 200);
    // Halfway through the range of 0 to 200, so the bar is drawn partly filled.
    progress.SetPos(100);
    checkShownDialog(*host, progress, LoadResString(kStrProgressCaption), folder,
                     "CProgressDlg" + suffix());
    // Closed explicitly because the object lives until the end of the test, and its window would
    // otherwise stay up beside the modal dialogs that follow.
    progress.DestroyWindow();

    EnterString prompt(LoadResString(editor_ids::kStrNewTool));
    prompt.m_secondLine = LoadResString(editor_ids::kStrEnterToolName);
    prompt.m_text = "Kiss cut";
    // The callback has to be registered before DoModal, which does not return until the dialog
    // closes. It runs inside that call, so its references to locals still hold, and its Escape is
    // what lets the test go on. The other modal dialogs below follow the same pattern.
    test::WhenModalOpens([&](QWidget& window) {
        checkShownDialog(*host, prompt, LoadResString(editor_ids::kStrNewTool), folder,
                         "EnterString" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    prompt.DoModal();

    ConfirmDlg confirm;
    char message[256];
    // The translated string is itself the format, so in each language it must expect exactly one
    // string argument, the layer name. Text beyond 255 characters would be cut to fit the buffer.
    std::snprintf(message, sizeof message,
                  LoadResString(editor_ids::kStrLayerContainsCurves).c_str(), "Kiss cut 2");
    confirm.m_message = message;
    test::WhenModalOpens([&](QWidget& window) {
        // The prompt above was given its caption by the caller; this dialog is expected to show
        // the one from its template, in the current language.
        std::string caption =
            ui::FindDialogTemplate(ConfirmDlg::IDD)->caption.in(ui::CurrentLanguage());
        checkShownDialog(*host, confirm, caption, folder, "ConfirmDlg" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    confirm.DoModal();

    ToolList tools;
    for (const char* name : {"Kiss cut", "Knife", "Velto Camera"}) {
        tools.push_back(std::make_unique<Tool>(name, "", "", "", ""));
    }
    HpglImportDlg pens(tools);
    pens.m_colors = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
    test::WhenModalOpens([&](QWidget& window) {
        std::string caption =
            ui::FindDialogTemplate(HpglImportDlg::IDD)->caption.in(ui::CurrentLanguage());
        checkShownDialog(*host, pens, caption, folder, "HpglImportDlg" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    pens.DoModal();

    // The caption is passed in as a literal, so the same word is expected in all four languages.
    ShowTextDlg text("Statistics");
    text.m_text =
        "Job                 Copies  Time\r\nPlan 12.Vtj            3  00:04:12\r\n"
        "Sticker sheet.Vtj     20  00:31:40\r\n";
    test::WhenModalOpens([&](QWidget& window) {
        checkShownDialog(*host, text, "Statistics", folder, "ShowTextDlg" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    text.DoModal();

    // The layer dialog with the colour button's icon, as a router's language labels it.
    CorvaneData job(std::string(VELTO_TEST_DATA) + "/document/Plotters.xml");
    job.plotterLanguage.SelectLanguage(3);
    // The test data must supply at least one tool, as front() on an empty list is undefined. The
    // layer below refers to this tool by name, so the name is copied from it rather than written
    // out.
    job.tools.front()->UseVS2 = 1;
    EditLayer layer(&job, "");
    layer.m_name = "Kiss cut 2";
    layer.m_tool = job.tools.front()->Name;
    layer.m_zUp = 10000;
    layer.m_zDown = 2000;
    test::WhenModalOpens([&](QWidget& window) {
        std::string caption =
            ui::FindDialogTemplate(EditLayer::IDD)->caption.in(ui::CurrentLanguage());
        checkShownDialog(*host, layer, caption, folder, "EditLayer" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    layer.DoModal();

    // The tool editor (menu pictures, a router's labels), the regmark layer dialog (colour
    // icon), the shape dialog (shape icons beside the radio buttons' texts) and the text
    // dialog (its text moved up into the sequence fields' rows, the installed fonts listed).
    job.layers.Add(std::make_unique<Layer>("Kiss cut 2", 0u, int32_t{0}, int32_t{0}));
    // The job is declared before the dialogs that receive its address, so it is destroyed after
    // them; keep that order when moving these lines.
    EditTools toolEditor(&job.plotterLanguage);
    // A clone, so that the editor's list and the job's list do not hold the same tool object.
    toolEditor.tools.push_back(job.tools.front()->Clone());
    AddRegmarkLayerDlg regmarks;
    ShapeDlg shape(&job);
    TextDlg lettering(&job);
    lettering.text = "Kiss cut 2\r\nSheet 12";
    // The preparation tools, with the values their commands fill in by default.
    ContourDlg contour(&job);
    contour.m_size = 1270;
    GlueLineDialog glue(&job);
    glue.m_dependOnDirection = true;
    glue.m_size = 1270;
    glue.m_angleGap = 90;
    glue.m_minSize = 1000;
    glue.m_weedingFrame = true;
    glue.m_frameDistance = 5080;
    glue.m_fromSelected = 1;
    glue.m_tabSize = 2540;
    glue.m_tabDistance = 25400;
    Optimize optimize;
    optimize.m_tolerance = 10;
    optimize.m_result = 1;
    optimize.m_breakLength = 254000;
    optimize.m_layerName = "Optimize";
    optimize.m_roundCorner = 1;
    optimize.m_radius = 1270;
    // The barcode search walking up a column, with a template.
    BarcodeSearch barcode(&job);
    barcode.m_aiPath = "/srv/print shop/jobs";
    barcode.m_templateLoad = true;
    barcode.m_templateName = "/srv/print shop/templates/Card sheet.prm";
    barcode.m_action = BarcodeSearch::kProduceAndSearchColumn;
    barcode.m_stepY = 10000;
    // The dialogs differ in type but are opened alike, so base pointers are enough; GetTemplateId
    // leads back to the template whose caption is expected.
    const std::pair<CDialog*, const char*> pictured[] = {
        {&toolEditor, "EditTools"}, {&regmarks, "AddRegmarkLayerDlg"}, {&shape, "ShapeDlg"},
        {&lettering, "TextDlg"},    {&contour, "ContourDlg"},          {&glue, "GlueLineDialog"},
        {&optimize, "Optimize"},    {&barcode, "BarcodeSearch"}};
    for (const auto& [dialog, name] : pictured) {
        // Structured bindings cannot be captured by a lambda in C++17, hence the copies under the
        // same names.
        test::WhenModalOpens([&, dialog = dialog, name = name](QWidget& window) {
            std::string caption =
                ui::FindDialogTemplate(dialog->GetTemplateId())->caption.in(ui::CurrentLanguage());
            checkShownDialog(*host, *dialog, caption, folder, name + suffix());
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        dialog->DoModal();
    }
    // The production manager with a recent options file, the longest registration mode and
    // the knives' counters.
    job.optionFiles[0] = "/options/Vinyl kiss cut.opt";
    ProdDlg production(&job);
    production.registrationMode = ProdDlg::kEdgeCamera;
    production.stepMode = 0;
    production.stepsX = 2;
    production.stepsY = 3;
    test::WhenModalOpens([&](QWidget& window) {
        std::string caption = ui::FindDialogTemplate(kDlgProd)->caption.in(ui::CurrentLanguage());
        checkShownDialog(*host, production, caption + " (Vinyl kiss cut)", folder,
                         "ProdDlg" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    production.DoModal();

    FeedPositions positions;
    GRect source(0, 100000, 2000000, 0);
    GMatrix placement;
    // Takes the addresses of locals, which therefore have to stay in scope until DoModal has
    // returned.
    LongJob longJob(&job, &positions, &source, &placement, true);
    longJob.overlap = 20000;
    test::WhenModalOpens([&](QWidget& window) {
        std::string caption =
            ui::FindDialogTemplate(kDlgLongJob)->caption.in(ui::CurrentLanguage());
        checkShownDialog(*host, longJob, caption, folder, "LongJob" + suffix());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    longJob.DoModal();
}

// A message box has no dialog template here to compare with, so the button texts are checked and
// neither the caption nor the overall layout is.
TEST_P(DialogLayoutTest, MessageBoxesShowTheirButtonsWhole) {
    SetResourceLanguage(language());
    struct Box {
        const char* name;
        uint32_t messageId;
        uint32_t type;
    };
    // Together the four button sets cover seven texts: OK, Cancel, Yes, No, Abort, Retry and
    // Ignore. With MB_DEFBUTTON2, Enter answers the second box with its second button, No.
    const Box boxes[] = {
        {"Exclamation", kStrProductionBusy, MB_OK | MB_ICONEXCLAMATION},
        {"YesNoCancel", editor_ids::kStrLayerContainsCurves,
         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2},
        {"AbortRetryIgnore", kStrInvalidCoordinateFormat, MB_ABORTRETRYIGNORE | MB_ICONHAND},
        {"OkCancel", kStrProductionBusy, MB_OKCANCEL | MB_ICONINFORMATION},
    };
    for (const Box& box : boxes) {
        test::WhenModalOpens([&](QWidget& window) {
            std::vector<std::string> faults = test::ButtonTextFaults(window);
            EXPECT_TRUE(faults.empty()) << box.name << joined(faults);
            test::WritePicture(window, "messages", std::string(box.name) + suffix());
            // Every box has a button that Enter presses.
            QTest::keyClick(&window, Qt::Key_Return);
        });
        // Blocks until the callback's key press closes the box. The answer is ignored, since only
        // the look of the box matters.
        MessageBoxId(box.type, box.messageId, "Kiss cut 2");
    }
}

// Runs each of the three tests once per language, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(FourLanguages, DialogLayoutTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             // The generated name must be unique and purely alphanumeric, which
                             // the decimal id satisfies. It is the same number that suffix()
                             // appends, so a failing test's name points to its pictures.
                             return std::to_string(info.param);
                         });

}  // namespace
