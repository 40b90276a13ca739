// The job editor's main window shown by the Qt host on a real X server, driven by real keys and
// mouse: the zoom keys of the numeric pad, the prompt of a highlighted menu item, the rectangle
// of a cancelled right-drag, the point dialog's nudge, the rulers kept clear of the drawing, and
// the layer list's width.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/geometry/GCurve.h"
#include "common/plotter/Tool.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CDataView.h"
#include "editor/shell/CLayerView.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/ViewWidget.h"
#include "resources/editor/EditorIds.h"
#include "tests/desktop/QtHostOnX.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/TempFolder.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlue = 0x0000ff;
constexpr int kRulerBand = 20;

class EditorOnX : public test::QtHostOnX {
protected:
    void SetUp() override {
        QtHostOnX::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseProgram(test::Program::Editor);
        savedScratch_ = ReadRegistryString("", "ScratchDisk", "Options");
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
        document = std::make_unique<CCorvaneDoc>(doctest::PlotterFile());
        manager.SetDocument(document.get());
        document->OnNewDocument();
        MakeCrossJob();
        ASSERT_TRUE(frame.LoadFrame(*document));
    }
    void TearDown() override {
        if (!IsSkipped()) {
            if (frame.GetSafeHwnd() != nullptr) {
                frame.DestroyWindow();
            }
            ClearUndo();
            ResetScratchDisk();
            WriteRegistryString(savedScratch_, "ScratchDisk", "Options");
        }
        QtHostOnX::TearDown();
    }
    CorvaneData& Data() { return document->data; }

    // A blue cross over the whole work area, in point-edit mode with the rulers shown: zoomed
    // in, its arms reach over both rulers.
    void MakeCrossJob() {
        Data().workArea = GRect(0, 100000, 200000, 0);
        Data().tools.insert(Data().tools.begin(), std::make_unique<Tool>("Knife", "", "", "", ""));
        auto cut = std::make_unique<Layer>("Cut", RGB(0, 0, 255), 0, 0);
        cut->Tool = "Knife";
        Data().layers.Add(std::move(cut));
        AddLine(GPoint(0, 50000, kPointCorner), GPoint(200000, 50000, kPointCorner));
        AddLine(GPoint(100000, 0, kPointCorner), GPoint(100000, 100000, kPointCorner));
        Data().layers.GetAt(0)->Selected = 0;
        Data().editMode = 1;
        Data().ShowRuler = 1;
    }
    void AddLine(const GPoint& from, const GPoint& to) {
        auto* line = new GCurve(GCurve::kTypePolyline, false);
        line->AddPoint(from);
        line->AddPoint(to);
        Data().layers.GetAt(0)->AddCurve(line);
    }
    void AddLayers(int count) {
        for (int i = 0; i < count; ++i) {
            Data().layers.Add(
                std::make_unique<Layer>("Layer " + std::to_string(i), RGB(0, 0, 0), 0, 0));
        }
    }

    // Shows the main window and runs the program's loop while person acts; the window ends
    // when person is done.
    void RunEditor(const std::function<void()>& person) {
        frame.ShowMaximized();
        auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
        ASSERT_NE(window, nullptr);
        title_ = window->windowTitle().toStdString();
        std::thread hands([&] {
            person();
            OnUiThread([&] { frame.DestroyWindow(); });
        });
        host->RunMainLoop(*frame.GetSafeHwnd(), nullptr);
        hands.join();
    }
    // For the person: the main window, found on the screen and made the active one.
    test::XWindowId MainWindow() {
        const std::optional<test::XWindowId> window = x->WaitForPaintedWindow(title_);
        EXPECT_TRUE(window) << "no window " << title_;
        if (!window) {
            return 0;
        }
        x->Activate(*window);
        return *window;
    }
    // For the person: where a pane's client area lies on the screen.
    test::ScreenRect PaneArea(CScrollView& view) {
        test::ScreenRect area;
        OnUiThread([&] {
            if (auto* pane = dynamic_cast<ui::ViewWidget*>(view.GetSite())) {
                const QPoint corner = pane->viewport()->mapToGlobal(QPoint(0, 0));
                area = {corner.x(), corner.y(), pane->viewport()->width(),
                        pane->viewport()->height()};
            }
        });
        return area;
    }
    // For the person: the pane's client area as it is now, once painted to the end (two looks
    // in a row see the same) and, with ready, showing what the test waits for.
    test::ScreenPicture SettledPane(
        CScrollView& view, const std::function<bool(const test::ScreenPicture&)>& ready = {}) {
        std::optional<test::ScreenPicture> picture;
        std::optional<test::ScreenPicture> before;
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        do {
            before = picture;
            std::this_thread::sleep_for(50ms);
            picture = x->Grab(PaneArea(view));
        } while (((ready && !ready(*picture)) || !before || before->pixels != picture->pixels) &&
                 std::chrono::steady_clock::now() < giveUp);
        return *picture;
    }
    // On the host's thread: the text status pane 0 shows.
    std::string PromptShown() {
        auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
        QWidget* pane =
            window != nullptr ? window->statusBar()->findChild<QWidget*>("pane0") : nullptr;
        return pane != nullptr ? pane->property("text").toString().toStdString() : std::string();
    }

    test::TempFolder scratch;
    mySpecialDocManager manager;
    std::unique_ptr<CCorvaneDoc> document;
    CMainFrame frame;

private:
    std::string savedScratch_;
    std::string title_;
};

// Ctrl with the numeric pad's plus doubles the zoom, with its minus halves it.
TEST_F(EditorOnX, CtrlWithTheKeypadPlusAndMinusZooms) {
    CDataView& view = *frame.GetDataView();
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        x->TapKey(XK_KP_Add, {XK_Control_L});
        EXPECT_TRUE(WaitOnUiThread([&] { return view.GetZoomFactor() == 2.0; }));
        x->TapKey(XK_KP_Add, {XK_Control_L});
        x->TapKey(XK_KP_Subtract, {XK_Control_L});
        x->TapKey(XK_KP_Subtract, {XK_Control_L});
        x->TapKey(XK_KP_Subtract, {XK_Control_L});
        EXPECT_TRUE(WaitOnUiThread([&] { return view.GetZoomFactor() == 0.5; }));
        x->SaveScreenshot("velto-main-window");
    });
}

// A highlighted menu item shows the first line of its command's string in pane 0; when the
// menu closes, the pane says "Ready" again.
TEST_F(EditorOnX, AHighlightedMenuItemShowsItsPromptInPaneZero) {
    std::string toolbarPrompt;
    std::string ready;
    ASSERT_TRUE(ui::FindString(editor_ids::kCmdViewToolbar, toolbarPrompt));
    toolbarPrompt = toolbarPrompt.substr(0, toolbarPrompt.find('\n'));
    ASSERT_TRUE(ui::FindString(editor_ids::kStrReady, ready));
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        QPoint view;
        OnUiThread([&] {
            auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
            for (QAction* action : window->menuBar()->actions()) {
                if (action->text().remove('&') == "View") {
                    view = window->menuBar()->mapToGlobal(
                        window->menuBar()->actionGeometry(action).center());
                }
            }
        });
        ASSERT_FALSE(view.isNull()) << "no View menu";
        x->Click(view.x(), view.y());
        x->TapKey(XK_Down);  // its first item, "Toolbar"
        EXPECT_TRUE(WaitOnUiThread([&] { return PromptShown() == toolbarPrompt; }));
        x->SaveScreenshot("velto-menu-prompt");
        x->TapKey(XK_Escape);
        EXPECT_TRUE(WaitOnUiThread([&] { return PromptShown() == ready; }));
    });
}

// A right press over an empty place, in three ways: a drag cancelled by a left click, a drag
// cancelled by Esc, and a plain click. A drag draws its dotted rectangle and the cancel takes
// it away; when the button comes up no area menu opens and the job is not marked changed.
TEST_F(EditorOnX, ARightPressOnAnEmptyPlaceCancelledOrNotLeavesNoRectangleMenuOrChange) {
    enum class Ending { LeftClick, Escape, NoDrag };
    document->SetModifiedFlag(false);
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        const test::ScreenRect pane = PaneArea(*frame.GetDataView());
        // Inside a quarter of the cross, away from its arms.
        const int x0 = pane.x + kRulerBand + (pane.width - kRulerBand) / 4 - 40;
        const int y0 = pane.y + pane.height / 4 - 30;
        const test::ScreenRect band{x0 - 5, y0 - 5, 100, 80};
        for (const Ending ending : {Ending::LeftClick, Ending::Escape, Ending::NoDrag}) {
            SCOPED_TRACE(static_cast<int>(ending));
            x->MovePointer(x0, y0);
            const test::ScreenPicture before = x->Grab(band);
            const auto differs = [&] { return x->Grab(band).pixels != before.pixels; };
            const auto waitFor = [&](const std::function<bool()>& test) {
                const auto giveUp = std::chrono::steady_clock::now() + 30s;
                bool met = test();
                while (!met && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(20ms);
                    met = test();
                }
                return met;
            };
            x->ButtonDown(3);
            if (ending != Ending::NoDrag) {
                x->MovePointer(x0 + 30, y0 + 20);
                x->MovePointer(x0 + 80, y0 + 60);
                EXPECT_TRUE(waitFor(differs)) << "no rectangle while dragging";
                x->SaveScreenshot("velto-right-drag");
                if (ending == Ending::LeftClick) {
                    x->ButtonDown(1);
                    x->ButtonUp(1);
                } else {
                    x->TapKey(XK_Escape);
                }
                EXPECT_TRUE(waitFor([&] { return !differs(); })) << "the rectangle stayed";
            }
            x->ButtonUp(3);
            // The release is handled once the drawing is idle again; a menu it opened would
            // keep it busy.
            CDataView& view = *frame.GetDataView();
            const bool idle =
                WaitOnUiThread([&] { return view.mouseState == MouseState::Idle; }, 10s);
            bool menu = false;
            bool changed = false;
            OnUiThread([&] {
                menu = QApplication::activePopupWidget() != nullptr;
                changed = document->IsModified();
            });
            EXPECT_TRUE(idle && !menu) << "a menu opened";
            if (menu) {
                x->TapKey(XK_Escape);
                WaitOnUiThread([] { return QApplication::activePopupWidget() == nullptr; });
            }
            EXPECT_FALSE(changed) << "the job was marked changed";
        }
    });
}

// The point dialog opened as the user opens it, with the right button released a little off
// the point: a nudge moves the values the dialog shows (a typed one too) one pixel along one
// axis and leaves the other as it is.
TEST_F(EditorOnX, ThePointDialogNudgesTheShownValuesNotThePointerPlace) {
    CDataView& view = *frame.GetDataView();
    // A line of its own, selected (points are edited on selected curves only).
    auto* line = new GCurve(GCurve::kTypePolyline, false);
    line->AddPoint(GPoint(40000, 70000, kPointCorner));
    line->AddPoint(GPoint(60000, 70000, kPointCorner));
    Data().SetSelectedCurveIds({Data().layers.GetAt(0)->AddCurve(line)->id});
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        // The whole job fitted into the shown window, as the user sees it after Fit.
        OnUiThread([&] { view.RecalcScale(1.0, nullptr); });
        const test::ScreenRect pane = PaneArea(view);
        test::ScreenRect point;
        double pixelX = 0;
        double pixelY = 0;
        OnUiThread([&] {
            const GMatrix toView = view.GetDisplayMatrix();
            const CPoint scroll = view.GetScrollPosition();
            const GVector at = toView.Transform(GIntPoint(40000, 70000));
            point.x = pane.x + static_cast<int>(std::lround(at.x)) - scroll.x;
            point.y = pane.y + static_cast<int>(std::lround(at.y)) - scroll.y;
            pixelX = view.ViewToWorldMatrix().m00;
            pixelY = -view.ViewToWorldMatrix().m11;
        });
        // Two pixels off the point, which still hits it.
        x->MovePointer(point.x + 2, point.y + 2);
        x->ButtonDown(3);
        x->ButtonUp(3);
        const bool menuShown =
            WaitOnUiThread([] { return QApplication::activePopupWidget() != nullptr; });
        x->SaveScreenshot("velto-point-menu");
        ASSERT_TRUE(menuShown) << "no menu at " << point.x << ", " << point.y;
        x->TapKey(XK_Down);  // "Edit point"
        x->TapKey(XK_Return);
        const std::optional<test::XWindowId> dialog = x->WaitForPaintedWindow("Point");
        ASSERT_TRUE(dialog);
        x->Activate(*dialog);
        const auto pointIs = [&](int32_t px, int32_t py) {
            int32_t atX = 0;
            int32_t atY = 0;
            const bool there = WaitOnUiThread(
                [&] {
                    atX = line->GetPoint(0).x;
                    atY = line->GetPoint(0).y;
                    return atX == px && atY == py;
                },
                10s);
            EXPECT_TRUE(there) << "the point is at " << atX << ", " << atY << ", not " << px << ", "
                               << py;
        };
        const auto pixels = [](double length) { return static_cast<int32_t>(std::lround(length)); };
        x->TapKey(XK_Right, {XK_Shift_L});
        pointIs(40000 + pixels(pixelX), 70000);
        // A value typed into X (the field with the focus) is where the next nudge starts.
        x->TapKey(XK_a, {XK_Control_L});
        x->TypeText("55");
        x->TapKey(XK_Up, {XK_Shift_L});
        pointIs(55000, 70000 + pixels(pixelY));
        x->SaveScreenshot("velto-point-dialog");
        x->TapKey(XK_Return);
        EXPECT_TRUE(x->WaitUntilGone(*dialog));
        pointIs(55000, 70000 + pixels(pixelY));
    });
}

// Zoomed in, the cross reaches beyond the drawing area: nothing of it is painted over the
// rulers, while the drawing area shows it.
TEST_F(EditorOnX, ZoomedInTheCurvesStayOffTheRulers) {
    CDataView& view = *frame.GetDataView();
    // More arms, so that whatever part the zoom shows, some reach over each ruler.
    for (int32_t at = 10000; at < 100000; at += 10000) {
        AddLine(GPoint(0, at, kPointCorner), GPoint(200000, at, kPointCorner));
        AddLine(GPoint(2 * at, 0, kPointCorner), GPoint(2 * at, 100000, kPointCorner));
    }
    document->UpdateAllViews(nullptr, 0, nullptr);
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        const auto drawn = [&](const test::ScreenPicture& p) {
            return p.CountIn(kBlue, kRulerBand, 0, p.width, p.height - kRulerBand) > 100;
        };
        // The pane's client area as it is now (the scroll bars come and go with the zoom).
        const auto settled = [&] { return SettledPane(view, drawn); };
        // The whole cross fitted into the window first; then zoomed in about the middle.
        OnUiThread([&] { view.RecalcScale(1.0, nullptr); });
        const test::ScreenPicture whole = settled();
        OnUiThread([&] { view.RecalcScale(4.0, nullptr); });
        std::optional<test::ScreenPicture> picture;
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        do {
            picture = settled();
        } while (picture->pixels == whole.pixels && std::chrono::steady_clock::now() < giveUp);
        x->SaveScreenshot("velto-rulers");
        ASSERT_TRUE(drawn(*picture));
        const int w = picture->width;
        const int h = picture->height;
        // The arms come up to the rulers' edges and stop there.
        EXPECT_GT(picture->CountIn(kBlue, kRulerBand, 0, kRulerBand + 1, h - kRulerBand), 0);
        EXPECT_GT(picture->CountIn(kBlue, kRulerBand, h - kRulerBand - 1, w, h - kRulerBand), 0);
        EXPECT_EQ(picture->CountIn(kBlue, 0, 0, kRulerBand, h), 0);
        EXPECT_EQ(picture->CountIn(kBlue, 0, h - kRulerBand, w, h), 0);
    });
}

// The layer list shows all of its 150 pixels: without a vertical scroll bar and with one (many
// layers), it has no horizontal one.
class LayerListOnX : public EditorOnX, public ::testing::WithParamInterface<int> {};

TEST_P(LayerListOnX, HasNoHorizontalScrollBar) {
    const int more = GetParam();
    AddLayers(more);
    document->UpdateAllViews(nullptr, 0, nullptr);
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        bool horizontal = true;
        int width = 0;
        EXPECT_TRUE(WaitOnUiThread([&] {
            auto* pane = dynamic_cast<ui::ViewWidget*>(frame.GetLayerView()->GetSite());
            horizontal = pane->horizontalScrollBar()->isVisible();
            width = pane->viewport()->width();
            return pane->isVisible() && pane->verticalScrollBar()->isVisible() == (more > 0);
        }));
        EXPECT_FALSE(horizontal);
        EXPECT_GE(width, CLayerView::kWidth);
        x->SaveScreenshot("velto-layer-list-" + std::to_string(more));
    });
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, LayerListOnX, ::testing::Values(0, 40));

// Every layer name can be read whole at the list's width in each of the four languages, also
// on the rows of layers without a valid tool: what such a row shows of its name has the shape
// the name has when the layer has its tool (the mark of the missing tool covers none of it).
TEST_F(EditorOnX, EveryLayerNameStaysReadableBesideTheMissingToolMark) {
    constexpr uint32_t kRowGrey = 0xC0C0C0;
    for (const char* name : {"Crease", "CREASE"}) {
        auto layer = std::make_unique<Layer>(name, RGB(0, 160, 0), 0, 0);
        layer->Tool = "Knife";
        Data().layers.Add(std::move(layer));
    }
    document->UpdateAllViews(nullptr, 0, nullptr);
    CLayerView& list = *frame.GetLayerView();
    const int rows = Data().layers.GetSize();
    RunEditor([&] {
        if (MainWindow() == 0) {
            return;
        }
        // Changes the job on the host's thread and returns the list once painted to the end
        // (two looks in a row see the same).
        const auto shownAfter = [&](const std::function<void()>& change) {
            OnUiThread([&] {
                change();
                document->UpdateAllViews(nullptr, 0, nullptr);
            });
            return SettledPane(list);
        };
        // Where a row's name may stand: right of its colour box, inside its frame.
        const auto nameZone = [](int row) {
            const CRect rect = CLayerView::RowRect(row);
            return CRect(rect.left + rect.Height() + 2, rect.top + 3, rect.right - 4,
                         rect.bottom - 3);
        };
        const test::ScreenPicture withTools = shownAfter([] {});
        const struct {
            uint32_t lcid;
            const char* tag;
        } languages[] = {{ui::kLcidEnglish, "en"},
                         {ui::kLcidGerman, "de"},
                         {ui::kLcidSpanish, "es"},
                         {ui::kLcidFrench, "fr"}};
        for (const auto& language : languages) {
            SCOPED_TRACE(language.tag);
            const test::ScreenPicture shown = shownAfter([&] {
                SetResourceLanguage(language.lcid);
                for (int row = 0; row < rows; ++row) {
                    Data().layers.GetAt(row)->Tool = "Wheel";  // no such tool
                }
            });
            x->SaveScreenshot(std::string("velto-layer-names-") + language.tag);
            for (int row = 0; row < rows; ++row) {
                SCOPED_TRACE(Data().layers.GetAt(row)->Name);
                const CRect zone = nameZone(row);
                // The name's extent with its tool, and how many of its pixels the row now
                // shows otherwise (text where there was none, or none where there was).
                int right = -1;
                int64_t text = 0;
                for (int y = zone.top; y < zone.bottom; ++y) {
                    for (int xAt = zone.left; xAt < zone.right; ++xAt) {
                        if (withTools.At(xAt, y) != kRowGrey) {
                            right = std::max(right, xAt);
                            ++text;
                        }
                    }
                }
                ASSERT_GT(text, 20) << "no name on the row";
                int64_t changed = 0;
                for (int y = zone.top; y < zone.bottom; ++y) {
                    for (int xAt = zone.left; xAt <= right + 1; ++xAt) {
                        changed +=
                            (withTools.At(xAt, y) != kRowGrey) != (shown.At(xAt, y) != kRowGrey)
                                ? 1
                                : 0;
                    }
                }
                EXPECT_LE(changed * 20, text)
                    << changed << " of the name's " << text << " pixels are covered or changed";
            }
        }
        OnUiThread([] { SetResourceLanguage(ui::kLcidEnglish); });
    });
}

}  // namespace
