// The main paths of mark-compensated production on the simulated table and camera: a sheet
// placed with a known offset, turn and distortion, its marks located by the camera locator,
// and the residual (found or cut place less the true place, hundredths of a millimetre)
// checked: the search rings of a later table, the walk's order, the stored lists that predict
// later marks, the sheet-mode-2 length, and the per-layer and per-curve correction.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/camera/FrameGrabber.h"
#include "production/core/GSerialPort.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/SimulatedCamera.h"

namespace {

using namespace dravon_ids;
using Head = test::SimulatedTable::HeadPoint;

struct Place {
    double x = 0;
    double y = 0;
};

Place PlaceOf(GIntPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Where a point of the sheet lies on the table.
Place OnTable(const test::SimulatedSheet& sheet, Place p) {
    const double a = sheet.rotationDegrees * std::numbers::pi / 180.0;
    return {sheet.offsetX + p.x * std::cos(a) - p.y * std::sin(a),
            sheet.offsetY + p.x * std::sin(a) + p.y * std::cos(a)};
}

double Residual(GIntPoint found, Place truth) {
    return std::hypot(found.x - truth.x, found.y - truth.y);
}

// A camera that sees a mark only now and then: never twice in a row.
class FlickeringCamera : public Locator {
public:
    explicit FlickeringCamera(Locator& camera) : camera_(camera) { Open(); }
    int32_t GetKind() const override { return kKindCamera; }
    void GetImageSize(int32_t& width, int32_t& height) const override {
        camera_.GetImageSize(width, height);
    }
    FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height, bool draw,
                            int32_t mode) override {
        FindMarkResult result = camera_.FindMark(dx, dy, width, height, draw, mode);
        if (result == FindMarkResult::kFound && sawLast_) {
            result = FindMarkResult::kNotFound;
        }
        sawLast_ = result == FindMarkResult::kFound;
        return result;
    }

private:
    Locator& camera_;
    bool sawLast_ = false;
};

// The simulated camera over a sheet on the table's head, and the camera locator on it.
struct SheetUnderCamera {
    SheetUnderCamera(const std::string& socket, const test::SimulatedSheet& sheet,
                     const test::SimulatedTable& table)
        : camera(socket, sheet, [&table] { return table.HeadPosition(); }),
          locator(CreateFrameGrabber(camera.DeviceValue())) {
        EXPECT_TRUE(locator.Open());
    }
    test::SimulatedCamera camera;
    Pixci locator;
};

class MarkProductionTest : public test::EngineTest {
protected:
    MarkProductionTest() {
        if (const char* given = std::getenv("PIXCI")) {
            pixci_ = given;
        }
        unsetenv("PIXCI");
        plotters.SelectLanguage(test::kHpgl);
        tenth.SetScale(0.1, 0.1);
        EXPECT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
    }
    ~MarkProductionTest() override {
        link.Close();
        if (pixci_) {
            setenv("PIXCI", pixci_->c_str(), 1);
        }
    }

    // A callback on the 800 x 1270 mm table without camera offset.
    std::unique_ptr<CorvanePlotCallback> Callback(int32_t registrationType, int32_t sheetMode) {
        DravonTableSettings settings;
        settings.plotterWidth = 800000;
        settings.plotterHeight = 1270000;
        return std::make_unique<CorvanePlotCallback>(100.0, 1000.0, tenth, nullptr, link, nullptr,
                                                     nullptr, settings, registrationType, sheetMode,
                                                     run);
    }

    // A camera layer of the marks (hundredths of a millimetre on the sheet).
    static void AddMarks(CorvanePlotCallback& callback, int32_t table,
                         const std::vector<Place>& marks) {
        callback.BeginMarkLayer(table, 0, 0, 0);
        for (const Place& mark : marks) {
            callback.AddMark(static_cast<int32_t>(mark.x * 10), static_cast<int32_t>(mark.y * 10));
        }
    }

    // A sheet of discs of radius 1.5 mm at the marks, with pixel noise.
    static test::SimulatedSheet SheetOf(const std::vector<Place>& marks, double x, double y,
                                        double degrees) {
        test::SimulatedSheet sheet;
        for (const Place& mark : marks) {
            sheet.discs.push_back({mark.x, mark.y, 150});
        }
        sheet.offsetX = x;
        sheet.offsetY = y;
        sheet.rotationDegrees = degrees;
        sheet.noise = 4;
        sheet.seed = 5;
        return sheet;
    }

    int32_t MarkDialogsShown() const {
        int32_t shown = 0;
        for (const ui::DialogRecord& dialog : host.dialogs()) {
            shown += dialog.templateId == kDlgRegmark ? 1 : 0;
        }
        return shown;
    }

    // The moves the table was sent from byte offset from on: "PU x,y" and "PD x,y".
    std::vector<GIntPoint> MovesSince(size_t from) const {
        std::vector<GIntPoint> moves;
        for (const std::string& command :
             test::CommandsOf(table.ReceivedWhenQuiet().substr(from))) {
            int32_t x = 0;
            int32_t y = 0;
            char pen = 0;
            if (std::sscanf(command.c_str(), "P%c %d,%d", &pen, &x, &y) == 3) {
                moves.emplace_back(x, y);
            }
        }
        return moves;
    }

    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GSerialPort link{false, &plotters};
    GMatrix tenth;
    MarkRunState run;
    int32_t columnFeed = 0;
    int32_t measured = 0;

private:
    std::optional<std::string> pixci_;
};

// Three marks 200 and 150 mm apart.
const std::vector<Place> kThreeMarks = {{5000, 5000}, {25000, 5000}, {5000, 20000}};

// A later table whose sheet lies two search steps to the right of where the first table's
// predicts its marks: the head tries the first ring, then the second, and takes the mark where
// the camera saw it, though a second look there would miss it.
TEST_F(MarkProductionTest, ALaterTablesMarkIsFoundOnTheSecondRingWhereTheSearchSawIt) {
    SheetUnderCamera first((folder.path() / "first").string(), SheetOf(kThreeMarks, 0, 0, 0),
                           table);
    auto firstTable = Callback(0, 0);
    AddMarks(*firstTable, 0, kThreeMarks);
    ASSERT_TRUE(firstTable->LocateMarks(&first.locator, columnFeed, measured));
    ASSERT_EQ(run.storedTableMarks.size(), 1u);

    // The step of the rings for the radius of 3.175 mm: 317.5 x sqrt(3) x 0.75, rounded.
    const double d = 317.5 * std::sqrt(3.0) * 0.75;
    const auto step = [d](double degrees, double times) {
        const double a = degrees * std::numbers::pi / 180.0;
        return GIntPoint(static_cast<int32_t>(std::lround(times * d * std::cos(a))),
                         static_cast<int32_t>(std::lround(times * d * std::sin(a))));
    };
    const test::SimulatedSheet shifted = SheetOf(kThreeMarks, step(0, 2).x, 0, 0);
    SheetUnderCamera second((folder.path() / "second").string(), shifted, table);
    FlickeringCamera flickering(second.locator);
    auto laterTable = Callback(0, 0);
    laterTable->extendedSearchLevel = 2;
    laterTable->extendedSearchRadius = 3175;
    AddMarks(*laterTable, 1, kThreeMarks);
    const size_t before = table.HeadMoves().size();
    ASSERT_TRUE(laterTable->LocateMarks(&flickering, columnFeed, measured));
    EXPECT_EQ(MarkDialogsShown(), 0);

    // The head: at the predicted place, round the first ring, then the second ring's first
    // place and the place two steps to the right, where the mark is.
    const std::vector<Head> moves = table.HeadMoves();
    ASSERT_GE(moves.size(), before + 9);
    const Head p = moves[before];
    EXPECT_LE(std::hypot(p.x - 5000.0, p.y - 5000.0), 5);
    std::vector<Head> expected;
    for (const GIntPoint offset :
         {step(0, 1), step(60, 1), step(120, 1), step(180, 1), step(240, 1), step(300, 1),
          step(0, 1).Plus(step(-60, 1)), step(0, 2)}) {
        expected.push_back({p.x + offset.x, p.y + offset.y});
    }
    EXPECT_EQ(std::vector<Head>(moves.begin() + static_cast<std::ptrdiff_t>(before) + 1,
                                moves.begin() + static_cast<std::ptrdiff_t>(before) + 9),
              expected);
    // Every mark where the shifted sheet has it.
    const std::vector<RegMark>& found = laterTable->GetMarks().Marks();
    ASSERT_EQ(found.size(), 3u);
    for (size_t i = 0; i < found.size(); ++i) {
        const Place truth = OnTable(shifted, PlaceOf(found[i].nominal));
        std::printf("second ring, mark %zu: residual %.2f\n", i, Residual(found[i].found, truth));
        EXPECT_LE(Residual(found[i].found, truth), 4) << i;
    }
}

// The walk starts at the leftmost mark (the lower of two), then the next leftmost; with
// furthest mark first the rightmost (the higher of two) goes before it. A mark beyond the
// table's width is not considered; the others keep their order.
TEST_F(MarkProductionTest, TheWalkStartsLeftmostOrFurthestFirst) {
    const std::vector<Place> marks = {
        {1000, 14000}, {1000, 1000}, {19000, 1000}, {19000, 14000}, {90000, 500}};
    struct Case {
        uint8_t furthestFirst;
        std::vector<GIntPoint> order;
    };
    const Case cases[] = {
        {0, {{1000, 1000}, {1000, 14000}, {19000, 1000}, {19000, 14000}, {90000, 500}}},
        {1, {{19000, 14000}, {1000, 1000}, {1000, 14000}, {19000, 1000}, {90000, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.furthestFirst);
        auto callback = Callback(4, 0);
        callback->furthestMarkFirst = c.furthestFirst;
        AddMarks(*callback, 0, marks);
        callback->OrderMarks(nullptr, GIntPoint());
        std::vector<GIntPoint> order;
        for (const RegMark& mark : callback->GetMarks().Marks()) {
            order.push_back(mark.nominal);
        }
        EXPECT_EQ(order, c.order);
    }
}

// Which stored list predicts the marks of a layer: the newest that the first fitting rule
// gives, else the oldest.
TEST_F(MarkProductionTest, StoredListsPredictLaterSectionsLayersTablesAndPieces) {
    struct Identity {
        int32_t table, column, row, layer, position;
    };
    struct Case {
        const char* name;
        int32_t sheetMode;
        uint8_t track;
        std::vector<Identity> stored;
        Identity me;
        size_t expected;
    };
    const Case cases[] = {
        {"a later feed section: the same layer and row",
         0,
         0,
         {{0, 0, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 0, 2, 0}},
         {0, 0, 0, 1, 1},
         0},
        {"a second layer: the piece's layer before it",
         0,
         0,
         {{1, 0, 0, 2, 0}, {1, 0, 0, 1, 0}},
         {1, 0, 0, 2, 0},
         1},
        {"a later table: the first table's list of the piece",
         0,
         0,
         {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {1, 0, 0, 1, 0}},
         {2, 0, 0, 1, 0},
         0},
        {"a later table tracking the deviation: the newest list of the piece",
         0,
         1,
         {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {1, 0, 0, 1, 0}},
         {2, 0, 0, 1, 0},
         2},
        {"the first table: the newest list of the same piece",
         0,
         0,
         {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 1, 0}},
         {0, 1, 0, 1, 0},
         1},
        {"nothing of the kind: the oldest",
         0,
         0,
         {{0, 1, 0, 1, 0}, {0, 2, 0, 1, 0}},
         {0, 0, 1, 1, 0},
         0},
        {"sheet mode 1, another piece: the first table's list of the layer",
         1,
         0,
         {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {1, 1, 0, 1, 0}},
         {1, 0, 1, 1, 0},
         1},
        {"sheet mode 1, another piece, tracking: the newest list of the layer",
         1,
         1,
         {{0, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {1, 1, 0, 1, 0}},
         {1, 0, 1, 1, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.storedTableMarks.clear();
        for (const Identity& s : c.stored) {
            RegMarkArray list;
            list.tableCount = s.table;
            list.column = s.column;
            list.row = s.row;
            list.layerNumber = s.layer;
            list.positionIndex = s.position;
            run.storedTableMarks.push_back(list);
        }
        auto callback = Callback(4, c.sheetMode);
        callback->trackIncreasingDeviation = c.track;
        for (int32_t layer = 0; layer < c.me.layer; ++layer) {
            callback->SetLayerRect(GRect(0, 100, 100, 0));
        }
        callback->BeginMarkLayer(c.me.table, c.me.column, c.me.row, c.me.position);
        ASSERT_EQ(callback->GetMarks().layerNumber, c.me.layer);
        GIntPoint offset(-1, -1);
        EXPECT_EQ(callback->FindStoredMarks(offset), &run.storedTableMarks[c.expected]);
        EXPECT_EQ(offset, GIntPoint());
    }
    run.storedTableMarks.clear();
    auto callback = Callback(4, 0);
    GIntPoint offset;
    EXPECT_EQ(callback->FindStoredMarks(offset), nullptr);
}

// A roll in sheet mode 2: the marks walk by increasing x; the length measured runs from the
// sheet's left edge at half the table's height (corrected) to 20 mm before the second-to-last
// mark, or to nine tenths of the table's corrected width when there is no such mark.
TEST_F(MarkProductionTest, SheetMode2MeasuresTheLengthUpToTheSecondToLastMark) {
    const std::vector<Place> marks = {{5000, 5000},   {5000, 20000}, {30000, 5000},
                                      {30000, 20000}, {55000, 5000}, {55000, 20000}};
    const test::SimulatedSheet sheet = SheetOf(marks, 40, 30, 0.1);
    SheetUnderCamera camera((folder.path() / "roll").string(), sheet, table);
    auto callback = Callback(0, 2);
    // Given out of order, walked by increasing x, then y.
    AddMarks(*callback, 0, {marks[5], marks[0], marks[3], marks[2], marks[1], marks[4]});
    ASSERT_TRUE(callback->LocateMarks(&camera.locator, columnFeed, measured));
    const std::vector<RegMark>& found = callback->GetMarks().Marks();
    ASSERT_EQ(found.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(found[i].nominal,
                  GIntPoint(static_cast<int32_t>(marks[i].x), static_cast<int32_t>(marks[i].y)));
        EXPECT_LE(Residual(found[i].found, OnTable(sheet, marks[i])), 4) << i;
    }
    // The job's point at the table's left edge, half the table's height up, lies on the table
    // where the sheet carries it; the second-to-last mark is the one at (550, 50) mm.
    const double e = OnTable(sheet, {0, 63500}).x;
    const double f = OnTable(sheet, marks[4]).x - 2000;
    std::printf("sheet mode 2 length: %d um measured, %.0f um true\n", measured, (f - e) * 10);
    EXPECT_NEAR(measured, (f - e) * 10, 100);

    // One mark: nine tenths of the table's corrected width, less the corrected left edge
    // (the mark's translation moves both).
    auto single = Callback(0, 2);
    AddMarks(*single, 0, {marks[0]});
    ASSERT_TRUE(single->LocateMarks(&camera.locator, columnFeed, measured));
    const GIntPoint shift = single->GetMarks()[0].found.Minus(single->GetMarks()[0].nominal);
    EXPECT_EQ(measured, ((80000 + shift.x) * 9 / 10 - shift.x) * 10);
    EXPECT_EQ(MarkDialogsShown(), 0);
}

// Edge recognition: the two marks are the sheet's corner and a point 180 mm along its lower
// edge. The sheet's corner lies at (10.3, 9.8) mm and its edges are turned by 0.2 degrees;
// the table's sensor reports where each pass crossed an edge. The passes run where the marks
// are (a first walk with a sensor that reports nothing shows where), and the marks come back
// on the corner and on the edge.
TEST_F(MarkProductionTest, TheEdgeSensorPutsTheMarksOnTheSheetsCornerAndEdge) {
    const std::vector<Place> marks = {{19000, 1000}, {1000, 1000}};
    const Place corner = {1030, 980};
    const double slope = std::tan(0.2 * std::numbers::pi / 180.0);
    const size_t before = table.HeadMoves().size();
    {
        auto probe = Callback(5, 0);
        AddMarks(*probe, 0, marks);
        EXPECT_FALSE(probe->LocateEdge(false, nullptr, columnFeed, measured));
    }
    const std::vector<Head> moves = table.HeadMoves();
    ASSERT_EQ(moves.size(), before + 12);
    std::vector<std::string> replies;
    for (size_t pass = 0; pass < 4; ++pass) {
        const Head from = moves[before + 3 * pass];
        const Head to = moves[before + 3 * pass + 1];
        char reply[64];
        if (from.x == to.x) {  // across the lower edge
            EXPECT_EQ(from.x, pass == 0 ? 19000 : 10000);
            std::snprintf(reply, sizeof reply, "%ld ,%ld ,0 ,0 ,0", static_cast<long>(from.x),
                          std::lround(corner.y + (from.x - corner.x) * slope));
        } else {  // across the left edge
            EXPECT_EQ(from.y, pass == 2 ? 19000 : 10000);
            std::snprintf(reply, sizeof reply, "%ld ,%ld ,0 ,0 ,0",
                          std::lround(corner.x - (from.y - corner.y) * slope),
                          static_cast<long>(from.y));
        }
        replies.insert(replies.end(), {reply, reply});
    }
    table.QueueEdgeSensorReplies(replies);
    auto callback = Callback(5, 0);
    AddMarks(*callback, 0, marks);
    ASSERT_TRUE(callback->LocateEdge(false, nullptr, columnFeed, measured));
    const RegMarkArray& found = callback->GetMarks();
    ASSERT_EQ(found.GetSize(), 2);
    const double along = 18000 / std::hypot(1.0, slope);
    const Place edge = {corner.x + along, corner.y + along * slope};
    std::printf("edge sensor: residuals %.2f, %.2f\n", Residual(found[0].found, corner),
                Residual(found[1].found, edge));
    EXPECT_EQ(found[0].nominal, GIntPoint(1000, 1000));
    // The sensor reports whole table units: the corner is as good as a unit either way.
    EXPECT_LE(Residual(found[0].found, corner), 2);
    EXPECT_LE(Residual(found[1].found, edge), 2);
    // The first table's walk is kept for the tables after it.
    ASSERT_EQ(run.storedTableMarks.size(), 1u);
}

// The job's marks on a sheet shifted by (0.6, 0.4) mm whose mark at the top right was printed
// 0.6 mm too high (as far as the camera still finds a mark where the others predict it).
// Register layer corrects every point of a layer by the references nearest the layer's centre
// (the lower left and upper left marks: a pure shift); register curve takes the references
// nearest each curve's centre (for the curve at the top right the two right marks: shifted
// 0.3 mm more up); full compensation takes each point's own nearest three (the affine map of
// the three marks round it). Worked out by hand from the marks' places.
TEST_F(MarkProductionTest, RegisterLayerCurveAndPointCorrectWithTheirOwnReferences) {
    const std::vector<Place> marks = {{1000, 1000}, {19000, 1000}, {1000, 14000}, {19000, 14000}};
    test::SimulatedSheet sheet = SheetOf(marks, 60, 40, 0);
    sheet.discs[3].y += 60;
    SheetUnderCamera camera((folder.path() / "marks").string(), sheet, table);
    // Two squares of 10 mm: at the top right and at the bottom left (hundredths).
    const std::vector<Place> topRight = {
        {17000, 12000}, {18000, 12000}, {18000, 13000}, {17000, 13000}};
    const std::vector<Place> bottomLeft = {{3000, 2000}, {4000, 2000}, {4000, 3000}, {3000, 3000}};
    // The affine map of the right marks and the upper left one: (60, 40) everywhere on the
    // line through (19000, 1000) and (1000, 14000), 60 more up at (19000, 14000).
    const auto affine = [](Place p) {
        const double alpha = (p.x - 19000) / -18000;
        const double beta = ((p.y - 1000) - 13000 * alpha) / 13000;
        return Place{p.x + 60, p.y + 40 + 60 * beta};
    };
    const auto shifted = [](double dx, double dy) {
        return [dx, dy](Place p) { return Place{p.x + dx, p.y + dy}; };
    };
    struct Case {
        int32_t registrationType;
        std::function<Place(Place)> topRightTo;
        std::function<Place(Place)> bottomLeftTo;
    };
    const Case cases[] = {
        {2, shifted(60, 40), shifted(60, 40)},
        {3, shifted(60, 70), shifted(60, 40)},
        {4, affine, shifted(60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registrationType);
        auto callback = Callback(c.registrationType, 0);
        AddMarks(*callback, 0, marks);
        ASSERT_TRUE(callback->LocateMarks(&camera.locator, columnFeed, measured));
        for (const RegMark& mark : callback->GetMarks().Marks()) {
            Place printed = PlaceOf(mark.nominal);
            printed.y += mark.nominal == GIntPoint(19000, 14000) ? 60.0 : 0.0;
            printed = OnTable(sheet, printed);
            EXPECT_LE(Residual(mark.found, printed), 4);
        }
        const size_t from = table.ReceivedWhenQuiet().size();
        // One layer round both squares (micrometres before the pass matrix).
        callback->SetLayerRect(GRect(20000, 130000, 180000, 20000));
        std::vector<Place> expected;
        for (const auto* square : {&topRight, &bottomLeft}) {
            std::unique_ptr<GCurve> curve(new GCurve(GCurve::kTypeTyped, true));
            for (const Place& corner : *square) {
                curve->AddPoint(GPoint(static_cast<int32_t>(corner.x * 10),
                                       static_cast<int32_t>(corner.y * 10), kPointCorner));
                expected.push_back(square == &topRight ? c.topRightTo(corner)
                                                       : c.bottomLeftTo(corner));
            }
            expected.push_back(expected[expected.size() - 4]);  // closed: back to the start
            ASSERT_TRUE(callback->PlotCurve(*curve));
        }
        const std::vector<GIntPoint> cut = MovesSince(from);
        ASSERT_EQ(cut.size(), expected.size());
        double worst = 0;
        for (size_t i = 0; i < cut.size(); ++i) {
            const double residual = Residual(cut[i], expected[i]);
            worst = std::max(worst, residual);
            EXPECT_LE(residual, 5) << i << ": " << cut[i].x << "," << cut[i].y;
        }
        std::printf("registration type %d: worst residual %.2f\n", c.registrationType, worst);
    }
}

}  // namespace
