// The mark walk of the mark-compensated callback on the simulated table: the pointer locator's
// pen commands, the operator's choices in the mark dialog, a camera that finds every mark, and
// a whole job played with the pointer, predicted on its second table.
#include "production/core/marks/CorvanePlotCallback.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/Constants.h"
#include "production/core/GSerialPort.h"
#include "production/core/marks/ManualLocator.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"

namespace {

using namespace dravon_ids;
using Head = test::SimulatedTable::HeadPoint;

// The four marks of the sample job (micrometres), walked left column first.
const std::vector<GIntPoint> kMarks = {
    {10000, 10000}, {190000, 10000}, {10000, 140000}, {190000, 140000}};

// A camera that finds every mark at the centre of its view.
class CentredCamera : public Locator {
public:
    CentredCamera() { Open(); }
    int32_t GetKind() const override { return kKindCamera; }
    void GetImageSize(int32_t& width, int32_t& height) const override {
        width = 640;
        height = 480;
    }
    FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height,
                            bool /*draw*/, int32_t /*mode*/) override {
        ++finds;
        dx = 0;
        dy = 0;
        if (width != nullptr) {
            *width = 40;
        }
        if (height != nullptr) {
            *height = 40;
        }
        return FindMarkResult::kFound;
    }
    int32_t finds = 0;
};

class MarkWalkTest : public test::EngineTest {
protected:
    MarkWalkTest() {
        plotters.SelectLanguage(test::kHpgl);
        tenth.SetScale(0.1, 0.1);
        EXPECT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
        pointer.Attach(&link, nullptr, 3, false);
    }
    ~MarkWalkTest() override { link.Close(); }

    // A callback of the first table with the four marks of one camera layer.
    std::unique_ptr<CorvanePlotCallback> WithMarks(int32_t registrationType = 4) {
        auto callback = std::make_unique<CorvanePlotCallback>(
            100.0, 1000.0, tenth, nullptr, link, nullptr, nullptr, DravonTableSettings::Read(),
            registrationType, 0, run);
        callback->BeginMarkLayer(0, 0, 0, 0);
        for (GIntPoint mark : kMarks) {
            callback->AddMark(mark.x, mark.y);
        }
        return callback;
    }

    // Each answer in turn for the mark dialogs to come.
    void Answer(const std::vector<std::function<void(ui::DialogDriver&)>>& answers) {
        for (const auto& answer : answers) {
            host.answerNextDialog(kDlgRegmark, answer);
        }
    }

    static std::vector<GIntPoint> Found(const CorvanePlotCallback& callback) {
        std::vector<GIntPoint> found;
        for (const RegMark& mark : callback.GetMarks().Marks()) {
            found.push_back(mark.found);
        }
        return found;
    }

    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GSerialPort link{false, &plotters};
    GMatrix tenth;
    MarkRunState run;
    ManualLocator pointer;
    int32_t columnFeed = 0;
    int32_t measured = 0;
};

const auto kOk = [](ui::DialogDriver& d) { d.press(IDOK); };

TEST_F(MarkWalkTest, ThePointerPenIsSelectedWhileTheDialogIsOpenAndLoweredWhenConfigured) {
    int32_t width = -1;
    int32_t height = -1;
    int32_t dx = 5;
    int32_t dy = 5;
    EXPECT_EQ(pointer.FindMark(dx, dy, &width, &height, true, 1), FindMarkResult::kFound);
    EXPECT_EQ(std::vector<int32_t>({dx, dy, width, height}), std::vector<int32_t>({0, 0, 0, 0}));
    pointer.GetImageSize(width, height);
    EXPECT_EQ(width * 1000 + height, 400400);

    for (bool penDown : {false, true}) {
        SCOPED_TRACE(penDown ? "pen down" : "pen up");
        pointer.Attach(&link, nullptr, 3, penDown);
        const size_t before = table.received().size();
        RegmarkDialog dialog("Centre it");
        dialog.m_locator = &pointer;
        host.answerNextDialog(kDlgRegmark, [&](ui::DialogDriver& d) {
            EXPECT_EQ(pointer.GetViewWindow(), d.dialog().GetDlgItem(kCtlRegmarkVideo));
            d.press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), RegmarkDialog::kEndOk);
        EXPECT_EQ(pointer.GetViewWindow(), nullptr);
        const std::string sent =
            penDown ? "SP 3;\r\nPD;\r\nSP 3;\r\nPU;\r\n" : "SP 3;\r\nSP 3;\r\n";
        ASSERT_TRUE(table.waitForBytes(before + sent.size()));
        EXPECT_EQ(table.received().substr(before), sent);
    }
    // Without a link nothing is sent, and the view is still recorded.
    ManualLocator unlinked;
    EXPECT_TRUE(unlinked.IsOpen());
    EXPECT_TRUE(unlinked.BeginDirectVideo(nullptr, nullptr));
    EXPECT_TRUE(unlinked.EndDirectVideo());
}

// The operator's paths through one table: skip this, back, forward, skip the rest.
TEST_F(MarkWalkTest, TheOperatorSkipsGoesBackAndForwardAndSkipsTheRest) {
    auto callback = WithMarks();
    std::vector<Head> shown;
    const auto at = [&](ui::DialogDriver&) { shown.push_back(table.HeadPosition()); };
    Answer({
        // The first mark (1000, 1000): 2 mm to the right.
        [&](ui::DialogDriver& d) {
            at(d);
            d.PressKey(VK_RIGHT);
            d.press(IDOK);
        },
        // The second, (1000, 14000): skipped.
        [&](ui::DialogDriver& d) {
            at(d);
            d.press(kCtlRegmarkSkipThis);
            d.press(IDOK);
        },
        // The third, (19000, 1000), predicted by the first: back to the first.
        [&](ui::DialogDriver& d) {
            at(d);
            d.press(kCtlRegmarkPrevious);
        },
        [&](ui::DialogDriver& d) {
            at(d);
            d.press(kCtlRegmarkNext);
        },
        // The third again, where it was placed; the last one goes.
        [&](ui::DialogDriver& d) {
            at(d);
            d.press(kCtlRegmarkSkipRest);
            d.press(IDOK);
        },
    });
    EXPECT_TRUE(callback->LocateMarks(&pointer, columnFeed, measured));
    EXPECT_EQ(callback->cancelled, 0);
    EXPECT_EQ(shown,
              std::vector<Head>(
                  {{1000, 1000}, {1200, 14000}, {19200, 1000}, {1200, 1000}, {19200, 1000}}));
    EXPECT_EQ(Found(*callback), std::vector<GIntPoint>({{1200, 1000}, {19200, 1000}}));
    // The walk is kept for later tables, and the job's references chosen from it.
    ASSERT_EQ(run.storedTableMarks.size(), 1u);
    EXPECT_EQ(run.storedTableMarks[0].GetSize(), 2);
    ASSERT_TRUE(run.firstMark.has_value());
    EXPECT_EQ(run.firstMark->found, GIntPoint(1200, 1000));
}

TEST_F(MarkWalkTest, CancelProductionOrNobodyToAnswerEndsTheWalkCancelled) {
    for (bool nobody : {false, true}) {
        SCOPED_TRACE(nobody ? "nobody answers" : "Cancel production");
        auto callback = WithMarks();
        if (!nobody) {
            Answer({[](ui::DialogDriver& d) { d.press(kCtlRegmarkCancelProduction); }});
        }
        EXPECT_FALSE(callback->LocateMarks(&pointer, columnFeed, measured));
        EXPECT_EQ(callback->cancelled, 1);
        EXPECT_TRUE(run.storedTableMarks.empty());
    }
    // Esc is no answer in the production form: the host has to close the dialog itself.
    auto callback = WithMarks();
    Answer({[](ui::DialogDriver& d) {
        d.pressEscape();
        EXPECT_TRUE(d.isOpen());
        d.press(kCtlRegmarkCancelProduction);
    }});
    EXPECT_FALSE(callback->LocateMarks(&pointer, columnFeed, measured));
}

TEST_F(MarkWalkTest, ACameraThatFindsEveryMarkAsksOnlyWhenScrollLockForcesTheFirstDialog) {
    CentredCamera camera;
    camera.Attach(&link, nullptr, 1, false);
    for (bool scrollLock : {false, true}) {
        SCOPED_TRACE(scrollLock ? "scroll lock" : "no scroll lock");
        host.SetScrollLockOn(scrollLock);
        auto callback = WithMarks();
        if (scrollLock) {
            Answer({[&](ui::DialogDriver& d) {
                // The camera's marks are not placed by hand: 1012 is the operator's choice.
                EXPECT_TRUE(d.isEnabled(kCtlRegmarkManual));
                EXPECT_FALSE(d.isVisible(kCtlRegmarkManualIcon));
                d.press(IDOK);
            }});
        }
        EXPECT_TRUE(callback->LocateMarks(&camera, columnFeed, measured));
        EXPECT_EQ(
            Found(*callback),
            std::vector<GIntPoint>({{1000, 1000}, {1000, 14000}, {19000, 1000}, {19000, 14000}}));
    }
    EXPECT_EQ(ReadSetting(shared_settings::kAcceptCenter), 0);
}

// The pointer never finds a mark by itself: AcceptCenter 0 must not let it cut the job where
// the marks were predicted, and its forced tick is not the camera's setting.
TEST_F(MarkWalkTest, ThePointerAlwaysAsksAndLeavesAcceptCenterAlone) {
    auto callback = WithMarks();
    int32_t dialogs = 0;
    for (size_t i = 0; i < kMarks.size(); ++i) {
        host.answerNextDialog(kDlgRegmark, [&](ui::DialogDriver& d) {
            ++dialogs;
            EXPECT_EQ(d.checked(kCtlRegmarkManual), 1);
            EXPECT_FALSE(d.isEnabled(kCtlRegmarkManual));
            EXPECT_FALSE(d.isVisible(kCtlRegmarkManualIcon));
            d.press(IDOK);
        });
    }
    EXPECT_TRUE(callback->LocateMarks(&pointer, columnFeed, measured));
    EXPECT_EQ(dialogs, 4);
    EXPECT_EQ(ReadSetting(shared_settings::kAcceptCenter), 0);
}

TEST_F(MarkWalkTest, AMarkRecordOutsideACameraLayerIsIgnoredAndALayerWithoutMarksCorrectsNothing) {
    CorvanePlotCallback callback(100.0, 1000.0, tenth, nullptr, link, nullptr, nullptr,
                                 DravonTableSettings::Read(), 4, 0, run);
    callback.AddMark(10000, 10000);
    EXPECT_TRUE(callback.GetMarks().IsEmpty());
    callback.BeginMarkLayer(0, 0, 0, 0);
    EXPECT_TRUE(callback.LocateMarks(&pointer, columnFeed, measured));
    GVector p(1234, 5678);
    callback.CompensatePoint(p, 0, false);
    EXPECT_EQ(p, GVector(1234, 5678));
    EXPECT_TRUE(run.storedTableMarks.empty());
}

TEST_F(MarkWalkTest, AFailedMoveEndsTheWalkWithTheTableLost) {
    auto callback = WithMarks();
    link.SetStallLimit(std::chrono::milliseconds(300));
    table.setReplies(test::SimulatedTable::Replies::Never);
    EXPECT_FALSE(callback->LocateMarks(&pointer, columnFeed, measured));
    EXPECT_EQ(callback->tableLost, 1);
    EXPECT_EQ(callback->cancelled, 0);
    EXPECT_EQ(Found(*callback)[0], GIntPoint(1000, 1000));
}

// The offset history of the job editor follows the first mark when it asks for it.
TEST_F(MarkWalkTest, TheFirstMarkCorrectsTheRememberedOffsetWhenTheEditorAsks) {
    WriteSetting(shared_settings::kUpdateOffset, 2);
    WriteRegistryInt(5000, "OffsetX_0", shared_settings::kHistorySection);
    auto callback = WithMarks();
    Answer({[](ui::DialogDriver& d) {
                d.PressKey(VK_LEFT);
                d.PressKey(VK_UP);
                d.press(IDOK);
            },
            kOk, kOk, kOk});
    EXPECT_TRUE(callback->LocateMarks(&pointer, columnFeed, measured));
    EXPECT_EQ(ReadRegistryInt(0, "OffsetX_0", shared_settings::kHistorySection), 3000);
    EXPECT_EQ(ReadRegistryInt(0, "OffsetY_0", shared_settings::kHistorySection), 2000);
    EXPECT_EQ(ReadSetting(shared_settings::kUpdateOffset), 1);
}

// A job of two copies (two tables) with the four marks and one square (30, 30)-(70, 70) mm,
// full compensation.
std::filesystem::path MarkedJob(const test::TempFolder& folder) {
    test::JobWriter job;
    job.Header(spool_header::kRegistrationMode, 4);
    job.Header(spool_header::kCopies, 2);
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Layer("", "");
    job.Control(spool_control::kCameraBegin);
    for (GIntPoint mark : kMarks) {
        job.Out().PairRecord(spool_type::kControl, spool_control::kMark, mark.x, mark.y);
    }
    job.Control(spool_control::kCameraEnd);
    job.Layer("FS 80", "PU");
    job.Curve({{30000, 30000, kPointCorner},
               {70000, 30000, kPointCorner},
               {70000, 70000, kPointCorner},
               {30000, 70000, kPointCorner}},
              true);
    job.End();
    return job.Write(folder);
}

// The pointer chosen for the installation, a sheet lying 4 mm right, 2 mm low and turned so
// that its right edge is 2 mm higher than its left (200 in 18000): the operator centres the
// pointer with the arrow keys, and the square is cut where the sheet has it. Worked out by
// hand: x' = x + 400, y' = y - 200 + (x - 1000) / 90 on the marks' hundredths of a millimetre.
TEST_F(MarkWalkTest, AJobIsPlayedWithThePointerAndItsSecondTablePredictedFromTheFirst) {
    link.Close();
    WriteSetting(shared_settings::kLocator, Locator::kKindPointer);
    WriteSetting(shared_settings::kLocatorPenPointer, 2);
    std::vector<Head> shown;
    const auto at = [&](ui::DialogDriver&) { shown.push_back(table.HeadPosition()); };
    const auto ok = [&](ui::DialogDriver& d) {
        at(d);
        d.press(IDOK);
    };
    // First table: the first mark by hand, the second predicted by it, the third (right of the
    // first) 2 mm higher than predicted, the fourth predicted by three.
    Answer({[&](ui::DialogDriver& d) {
                at(d);
                d.PressKey(VK_RIGHT);
                d.PressKey(VK_RIGHT);
                d.PressKey(VK_DOWN);
                d.press(IDOK);
            },
            ok,
            [&](ui::DialogDriver& d) {
                at(d);
                d.PressKey(VK_UP);
                d.press(IDOK);
            },
            ok,
            // Second table: the first two straight from the first table's marks.
            ok, ok,
            [&](ui::DialogDriver& d) {
                at(d);
                d.PressKey(VK_UP);
                d.press(IDOK);
            },
            ok});
    EXPECT_TRUE(Run(MarkedJob(folder).string())) << Error();
    EXPECT_EQ(shown, std::vector<Head>({{1000, 1000},
                                        {1400, 13800},
                                        {19400, 800},
                                        {19400, 14000},
                                        {1400, 800},
                                        {1400, 13800},
                                        {19400, 800},
                                        {19400, 14000}}));
    // The square is cut on both tables, where the sheet has it; the table may still be reading
    // the end of the stream.
    const std::string square =
        "PU 3400,2822;\r\nFS 80;\r\nPD 7400,2867;\r\nPD 7400,6867;\r\nPD 3400,6822;\r\n"
        "PD 3400,2822;\r\nPU;\r\n";
    const auto cutTwice = [&] {
        const std::string sent = table.received();
        const size_t at = sent.find(square);
        return at != std::string::npos && sent.find(square, at + 1) != std::string::npos;
    };
    for (int32_t i = 0; i < 1000 && !cutTwice(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(cutTwice()) << table.received();
    const std::string received = table.received();
    // The first mark: moved to, the pointer pen selected, moved by the operator, selected
    // again when the dialog ends.
    EXPECT_NE(received.find("PU 1000,1000;\r\nOA;\r\nSP 2;\r\nPU 1200,1000;\r\n"
                            "PU 1400,1000;\r\nPU 1400,800;\r\nSP 2;\r\n"),
              std::string::npos);
    EXPECT_EQ(ReadSetting(shared_settings::kAcceptCenter), 0);
}

}  // namespace
