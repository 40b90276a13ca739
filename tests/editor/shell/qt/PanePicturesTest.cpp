// The layer list and the drawing as the Qt host paints them offscreen, compared with pictures
// recorded from this program (tests/data/shell/*.png), the fonts pinned to DejaVu by a private
// fontconfig configuration. VELTO_RECORD_PICTURES=1 records them again (look at them before
// committing). Also the panes' keyboard focus, which F6 moves.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/plotter/Tool.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CDataView.h"
#include "editor/shell/CLayerView.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/Language.h"
#include "platform/ui/qt/PainterDC.h"
#include "platform/ui/qt/ViewWidget.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/PrivateFonts.h"
#include "tests/support/ProgramResources.h"
#include "tests/support/TempFolder.h"

namespace {

// Recording and comparing both get their path here, so "drawing" means shell/drawing.png below
// VELTO_TEST_DATA in either mode.
std::filesystem::path PicturePath(const std::string& name) {
    return std::filesystem::path(VELTO_TEST_DATA) / "shell" / (name + ".png");
}

// The share of pixels that differ; 1 when the sizes differ or the picture is missing.
double Difference(const QImage& shown, const QImage& recorded) {
    // Must come before the loop, which reads both images at the coordinates of the first. The null
    // check also catches two null images: their sizes are equal, and the share would end as 0 / 0.
    if (recorded.isNull() || shown.size() != recorded.size()) {
        return 1.0;
    }
    // One common format makes the pixel values comparable, whatever format the PNG was loaded in.
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = recorded.convertToFormat(QImage::Format_RGB32);
    int64_t different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A pixel counts in full even when a single channel is off by one step.
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return double(different) / (double(a.width()) * a.height());
}

// The view painted into an image of the size, as its pane paints it.
QImage Picture(CScrollView& view, int width, int height) {
    view.SetClientSize({width, height});
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialized pixels; without the fill, whatever the view leaves unpainted
    // would differ from run to run.
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::PainterDC dc(painter, QRect(0, 0, width, height));
    view.PaintView(dc);
    // Ends the painting before the image is handed out, as a QPainter must not stay active on it.
    painter.end();
    return image;
}

// Only the exact value "1" records. That run saves the picture and returns without comparing, so
// it says nothing about whether the painting is right. A failed ASSERT leaves only this function;
// the calling test goes on.
void ExpectPicture(const QImage& shown, const std::string& name) {
    const std::filesystem::path path = PicturePath(name);
    const char* record = std::getenv("VELTO_RECORD_PICTURES");
    if (record != nullptr && std::string(record) == "1") {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(shown.save(QString::fromStdString(path.string()), "PNG"));
        return;
    }
    const QImage recorded(QString::fromStdString(path.string()));
    // The limit is strict: of the 500 x 300 = 150000 pixels of "drawing", 299 may differ, while
    // 300 give exactly 0.002 and fail. A missing picture gives 1 and fails too.
    EXPECT_LT(Difference(shown, recorded), 0.002) << "differs from " << path;
}

class PanePicturesTest : public test::QtHostTest {
protected:
    PanePicturesTest() : document(doctest::PlotterFile()) {
        test::InstallProgram(test::Program::Editor);
        // Written before the document is set up and the frame loaded, so that anything they keep
        // on the scratch disk finds the test's own folder.
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        manager.SetDocument(&document);
        document.OnNewDocument();
        // EXPECT, because ASSERT returns and cannot be used in a constructor. The test body
        // therefore still runs after a failed load.
        EXPECT_TRUE(frame.LoadFrame(document));
    }
    // Runs while all members are still alive: the window goes before the document it was loaded
    // with, and the undo data is cleared before the temporary folder disappears.
    ~PanePicturesTest() override {
        frame.DestroyWindow();
        ClearUndo();
        ResetScratchDisk();
    }
    CorvaneData& Data() { return document.data; }

    // The sample: a square, an arc and a Bezier curve on a cutting layer, a camera layer and
    // a layer whose tool is missing.
    void MakeSampleJob() {
        Data().workArea = GRect(0, 100000, 200000, 0);
        auto cut = std::make_unique<Layer>("Cut", RGB(0, 0, 255), 0, 0);
        Data().tools.insert(Data().tools.begin(), std::make_unique<Tool>("Knife", "", "", "", ""));
        cut->Tool = "Knife";
        // Taken before the move, which leaves cut empty. The curves are added through it
        // afterwards, so the list has to keep this same Layer object.
        Layer& layer = *cut;
        Data().layers.Add(std::move(cut));
        // The id is kept for the selection below, which then does not depend on how ids are
        // numbered.
        const uint32_t square = layer.AddCurve(curvetest::Square(20000, 20000, 50000))->id;
        auto* arc = new GCurve(GCurve::kTypeTyped, false);
        // All three points lie 25000 from (125000, 20000), so the circle through them has its
        // centre there.
        arc->AddPoint(GPoint(100000, 20000, 2));
        arc->AddPoint(GPoint(125000, 45000, 7));
        arc->AddPoint(GPoint(150000, 20000, 2));
        layer.AddCurve(arc);
        auto* bezier = new GCurve(GCurve::kTypeTyped, false);
        // The two middle points lie on opposite sides of the line between the ends: at x = 120000
        // the line is at 65000 and the point at 95000, at x = 160000 it is at 75000 and the point
        // at 40000.
        bezier->AddPoint(GPoint(100000, 60000, 2));
        bezier->AddPoint(GPoint(120000, 95000, 6));
        bezier->AddPoint(GPoint(160000, 40000, 6));
        bezier->AddPoint(GPoint(180000, 80000, 2));
        layer.AddCurve(bezier);
        auto marks = std::make_unique<Layer>("Marks", RGB(255, 0, 0), 0, 0);
        marks->Tool = CameraToolName();
        Data().layers.Add(std::move(marks));
        auto missing = std::make_unique<Layer>("Crease", RGB(0, 160, 0), 0, 0);
        // Only "Knife" is added to the tools above, so this name finds none.
        missing->Tool = "Wheel";
        Data().layers.Add(std::move(missing));
        Data().layers.GetAt(0)->Selected = 0;
        Data().SetSelectedCurveIds({square});
        Data().editMode = 1;
        Data().ShowRuler = 1;
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. The fonts
    // are in place before the document and the frame exist, the frame goes before the document,
    // and the manager outlives the document it was given.
    test::PrivateFonts fonts;
    test::TempFolder scratch;
    mySpecialDocManager manager;
    CCorvaneDoc document;
    CMainFrame frame;
};

TEST_F(PanePicturesTest, TheFrameShowsBothPanesInASplitter) {
    auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
    ASSERT_NE(window, nullptr);
    auto* splitter = qobject_cast<QSplitter*>(window->centralWidget());
    ASSERT_NE(splitter, nullptr);
    // Guards the widget(0) and widget(1) calls below, which give null for a pane that is not
    // there.
    ASSERT_EQ(splitter->count(), 2);
    window->resize(900, 600);
    window->show();
    // Lets the resize and the show take effect before any sizes are read.
    QCoreApplication::processEvents();
    // The layer list has its whole width beside its frame and vertical scroll bar: it never
    // needs a horizontal one.
    auto* layers = dynamic_cast<ui::ViewWidget*>(splitter->widget(0));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(splitter->sizes().at(0), layers->PaneWidthFor(CLayerView::kWidth));
    EXPECT_GE(layers->viewport()->width(), CLayerView::kWidth);
    EXPECT_EQ(frame.GetLayerView()->GetSite(), dynamic_cast<ui::ViewWidget*>(splitter->widget(0)));
    EXPECT_EQ(frame.GetDataView()->GetSite(), dynamic_cast<ui::ViewWidget*>(splitter->widget(1)));
}

TEST_F(PanePicturesTest, F6AndShiftF6MoveTheKeyboardFocusBetweenThePanes) {
    auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
    ASSERT_NE(window, nullptr);
    auto* splitter = qobject_cast<QSplitter*>(window->centralWidget());
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    QWidget* layers = splitter->widget(0);
    QWidget* drawing = splitter->widget(1);
    frame.ShowMaximized();  // with the frame's keys
    window->activateWindow();
    // Without an active window there is no focus widget to send the keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), layers);  // the layer list starts with the focus

    // The key goes to whichever widget has the focus, so each step starts where the one before
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), drawing);
    EXPECT_EQ(frame.GetSplitter()->GetActivePane(), frame.GetDataView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), layers);
    EXPECT_EQ(frame.GetSplitter()->GetActivePane(), frame.GetLayerView());
    // A click into the drawing makes it the active pane, so that F6 goes on from there.
    drawing->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(frame.GetSplitter()->GetActivePane(), frame.GetDataView());
    // From the second of two panes F6 wraps round to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), layers);
}

TEST_F(PanePicturesTest, DrawingWithRulersSelectionAndMarkers) {
    MakeSampleJob();
    frame.GetDataView()->SetClientSize({500, 300});
    // Comes after the client size, so that the scale is worked out for the same 500 x 300 that
    // Picture paints.
    frame.GetDataView()->RecalcScale(1.0, nullptr);
    ExpectPicture(Picture(*frame.GetDataView(), 500, 300), "drawing");
}

TEST_F(PanePicturesTest, LayerListInFourLanguages) {
    MakeSampleJob();
    // Replaces the 0 set by MakeSampleJob, so the list is painted with another selection than the
    // drawing.
    Data().layers.GetAt(0)->Selected = 1;
    for (const auto& [language, name] :
         {std::pair{ui::kLcidEnglish, "layers-en"}, std::pair{ui::kLcidGerman, "layers-de"},
          std::pair{ui::kLcidSpanish, "layers-es"}, std::pair{ui::kLcidFrench, "layers-fr"}}) {
        SCOPED_TRACE(name);
        // The job and the view are made once and only the language changes, so each picture also
        // checks that the list takes its texts anew when it paints.
        SetResourceLanguage(language);
        ExpectPicture(Picture(*frame.GetLayerView(), CLayerView::kWidth, 150), name);
    }
}

}  // namespace
