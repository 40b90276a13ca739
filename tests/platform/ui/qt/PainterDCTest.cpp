// The Qt host's device context paints the framework's drawing calls with QPainter, and the
// host paints owner-drawn buttons through their dialog's OnDrawItem.
#include "platform/ui/qt/PainterDC.h"

#include <functional>
#include <iterator>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/CDialog.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// A white image painted by the calls of draw.
template <class Draw>
QImage Painted(Draw draw) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::PainterDC dc(painter, image.rect());
    draw(dc);
    painter.end();
    return image;
}

using PainterDCTest = test::QtHostTest;

// Lines of every kind the batch must tell apart: steps to neighbouring pixels and long lines
// in several solid colours, some leaving the picture; a fill over some of them and lines over
// the fill; dotted and dash-dotted pens, whose pattern starts again with every line, in long
// lines and in steps to neighbouring pixels (as the selection is drawn); an inverting pen that
// crosses its own lines, where a pixel drawn twice comes back; a wide pen and the black ROP2.
// With inRuns each walk's lines are drawn together by PolylineTo.
void DrawLineScene(CDC& dc, bool inRuns = false) {
    CPen green(PS_SOLID, 0, RGB(0, 160, 0));
    CPen red(PS_SOLID, 1, RGB(200, 0, 0));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 255));
    CPen dashDotted(PS_DASHDOT, 0, RGB(0, 160, 0));
    CPen wide(PS_SOLID, 3, RGB(120, 60, 0));
    CPen inverting(PS_SOLID, 0, RGB(255, 255, 255));
    uint32_t seed = 7;
    const auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(range));
    };
    const auto walk = [&](int32_t steps, int32_t stride) {
        CPoint at(next(100), next(80));
        dc.MoveTo(at.x, at.y);
        std::vector<CPoint> run;
        for (int32_t i = 0; i < steps; ++i) {
            at.x += next(2 * stride + 1) - stride;
            at.y += next(2 * stride + 1) - stride;
            if (inRuns) {
                run.push_back(at);
            } else {
                dc.LineTo(at.x, at.y);
            }
        }
        if (inRuns) {
            dc.PolylineTo(run.data(), static_cast<int32_t>(run.size()));
        }
    };
    dc.SelectObject(&green);
    walk(300, 1);
    walk(20, 40);
    dc.MoveTo(90, 5);
    dc.LineTo(90, 5);  // a line of no length
    dc.SelectObject(&red);
    walk(200, 1);
    dc.FillSolidRect(CRect(30, 20, 60, 50), RGB(230, 230, 0));
    dc.SelectObject(&green);
    walk(200, 1);
    dc.SelectObject(&dotted);
    walk(30, 15);
    walk(300, 1);
    dc.SelectObject(&dashDotted);
    walk(200, 1);
    walk(10, 30);
    dc.SelectObject(&dotted);
    walk(100, 1);
    dc.SelectObject(&inverting);
    dc.SetROP2(R2_XORPEN);
    walk(60, 1);
    walk(10, 50);
    dc.SetROP2(R2_BLACK);
    walk(100, 1);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(&wide);
    walk(20, 10);
    dc.SelectStockObject(BLACK_PEN);
}

// Lines gathered in a batch come out as the same pixels as lines painted one by one, on a
// plain, a shifted and a scaled painter, in a nested batch too.
TEST_F(PainterDCTest, LinesInABatchPaintTheSamePixels) {
    const std::function<void(QPainter&)> setups[] = {
        [](QPainter&) {},
        [](QPainter& painter) { painter.translate(3, -5); },
        [](QPainter& painter) { painter.scale(2, 2); },
    };
    for (size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE(i);
        const auto paint = [&](int32_t batches) {
            QImage image(100, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            setups[i](painter);
            ui::PainterDC dc(painter, image.rect());
            if (batches == 0) {
                DrawLineScene(dc);
            } else {
                CDC::LineBatch outer(dc);
                if (batches == 2) {
                    CDC::LineBatch inner(dc);
                    DrawLineScene(dc);
                } else {
                    DrawLineScene(dc);
                }
            }
            painter.end();
            return image;
        };
        const QImage single = paint(0);
        EXPECT_TRUE(single == paint(1));
        EXPECT_TRUE(single == paint(2));
    }
}

// Lines drawn in runs come out as the same pixels as the lines drawn one by one, batched or
// not, on a plain and a shifted painter; so do steps between neighbouring pixels that lie
// far apart, outside the picture too, and those in the picture drawn in the same colour.
TEST_F(PainterDCTest, RunsOfLinesPaintTheSamePixelsAsTheirLines) {
    const auto farSteps = [](CDC& dc, bool inRuns) {
        CPen green(PS_SOLID, 0, RGB(0, 160, 0));
        dc.SelectObject(&green);
        const CPoint starts[] = {{200000, 10}, {-90000, 70}, {40, 300000}, {20, 30}};
        for (const CPoint& start : starts) {
            std::vector<CPoint> run;
            for (int32_t i = 1; i <= 60; ++i) {
                run.emplace_back(start.x + i / 2, start.y + (i % 3) - 1);
            }
            dc.MoveTo(start.x, start.y);
            if (inRuns) {
                dc.PolylineTo(run.data(), static_cast<int32_t>(run.size()));
            } else {
                for (const CPoint& point : run) {
                    dc.LineTo(point.x, point.y);
                }
            }
        }
        dc.SelectStockObject(BLACK_PEN);
    };
    const std::function<void(QPainter&)> setups[] = {
        [](QPainter&) {},
        [](QPainter& painter) { painter.translate(3, -5); },
    };
    for (size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE(i);
        const auto paint = [&](bool inRuns, bool batched) {
            QImage image(100, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            setups[i](painter);
            ui::PainterDC dc(painter, image.rect());
            if (batched) {
                CDC::LineBatch batch(dc);
                DrawLineScene(dc, inRuns);
                farSteps(dc, inRuns);
            } else {
                DrawLineScene(dc, inRuns);
                farSteps(dc, inRuns);
            }
            painter.end();
            return image;
        };
        const QImage single = paint(false, false);
        EXPECT_TRUE(single == paint(true, false));
        EXPECT_TRUE(single == paint(true, true));
        EXPECT_TRUE(single == paint(false, true));
    }
}

TEST_F(PainterDCTest, FillsOutlinesAndEllipsesLandOnTheirPixels) {
    QImage image = Painted([](CDC& dc) {
        dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 0, 0));
        CBrush blue(RGB(0, 0, 255));
        CPen black(PS_SOLID, 0, RGB(0, 0, 0));
        dc.SelectObject(&blue);
        dc.SelectObject(&black);
        dc.Rectangle(CRect(20, 0, 40, 20));
        dc.Ellipse(CRect(50, 0, 90, 40));
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    });
    EXPECT_EQ(Pixel(image, 9, 9), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(image, 10, 10), QColor(Qt::white)) << "right and bottom lie outside";
    // The rectangle: outline on its first and last pixels, the brush inside.
    EXPECT_EQ(Pixel(image, 20, 10), QColor(Qt::black));
    EXPECT_EQ(Pixel(image, 39, 10), QColor(Qt::black));
    EXPECT_EQ(Pixel(image, 40, 10), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 30, 10), QColor(0, 0, 255));
    // The ellipse: the brush in the middle, the outline at its ends, nothing at the corners.
    EXPECT_EQ(Pixel(image, 70, 20), QColor(0, 0, 255));
    EXPECT_EQ(Pixel(image, 50, 20), QColor(Qt::black));
    EXPECT_EQ(Pixel(image, 51, 1), QColor(Qt::white));
}

TEST_F(PainterDCTest, LinesFollowTheMappingAndAHollowBrushLeavesTheInside) {
    QImage image = Painted([](CDC& dc) {
        dc.SetViewportOrg(10, 10);
        CPen green(PS_SOLID, 0, RGB(0, 255, 0));
        dc.SelectObject(&green);
        dc.MoveTo(0, 0);
        dc.LineTo(20, 0);
        dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Rectangle(CRect(0, 20, 30, 40));
        dc.SelectStockObject(BLACK_PEN);
    });
    EXPECT_EQ(Pixel(image, 15, 10), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(image, 15, 9), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 10, 35), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(image, 20, 35), QColor(Qt::white));
}

TEST_F(PainterDCTest, TextIsDrawnInTheTextColourAndAFocusFrameTwiceLeavesNothing) {
    QImage image = Painted([](CDC& dc) {
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(5, 5, "WWWW");
        dc.DrawFocusRect(CRect(60, 40, 90, 70));
        dc.DrawFocusRect(CRect(60, 40, 90, 70));
    });
    const CSize size = [&] {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        ui::PainterDC dc(painter, scratch.rect());
        return dc.GetTextExtent("WWWW");
    }();
    ASSERT_GT(size.cx, 0);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = Pixel(image, x, y);
            if (c.red() > 200 && c.green() < 100) {
                ++red;
                EXPECT_GE(x, 5);
                EXPECT_LT(x, 5 + size.cx + 1);
                EXPECT_GE(y, 5);
                EXPECT_LT(y, 5 + size.cy + 1);
            }
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(Pixel(image, 60, 40), QColor(Qt::white));
}

// An owner-drawn button in a real dialog window.
constexpr uint32_t kSwatchDialog = 9102;
constexpr int32_t kSwatch = 301;

class SwatchDialog : public CDialog {
public:
    SwatchDialog() : CDialog(kSwatchDialog) {}
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override {
        if (controlId == kSwatch) {
            item.dc->FillSolidRect(item.rect, color);
        }
    }
    COLORREF color = RGB(0, 0, 255);
};

using OwnerDrawnButtonTest = test::QtHostTest;

TEST_F(OwnerDrawnButtonTest, IsPaintedByItsDialogAndAgainAfterInvalidate) {
    using ui::ControlKind;
    ui::InstallProgramResources(
        {}, {{.id = kSwatchDialog,
              .caption = {"Swatch"},
              .rect = {0, 0, 100, 50},
              .controls = {
                  {kSwatch,
                   ControlKind::PushButton,
                   {},
                   {10, 10, 30, 20},
                   ui::Style::kOwnerDraw | ui::Style::TabStop},
                  {IDOK, ControlKind::PushButton, {"OK"}, {50, 30, 40, 14}, ui::Style::TabStop}}}});
    SwatchDialog dialog;
    ASSERT_TRUE(dialog.Create(kSwatchDialog));
    QWidget* button = test::ControlWidget(*host, dialog, kSwatch);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
    const QPoint middle = button->rect().center();
    EXPECT_EQ(button->grab().toImage().pixelColor(middle), QColor(0, 0, 255));

    dialog.color = RGB(255, 255, 0);
    dialog.Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(button->grab().toImage().pixelColor(middle), QColor(255, 255, 0));

    // It is still a button that can be clicked.
    bool clicked = false;
    QObject::connect(qobject_cast<QPushButton*>(button), &QPushButton::clicked,
                     [&clicked] { clicked = true; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(clicked);
    dialog.DestroyWindow();
}

}  // namespace
