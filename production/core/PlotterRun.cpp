// The production run of a job file: its start, the passes with their record loop, the control
// records, the advance from piece to piece and the end of the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/core/Messages.h"
#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/ProductionLimits.h"
#include "common/plotter/SpoolFormat.h"
#include "platform/files/InputFile.h"
#include "platform/ui/ErrorReport.h"
#include "production/core/DravonCallback.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/Plotter.h"
#include "production/core/ProgressCancelPanel.h"
#include "production/core/Statistic.h"
#include "production/core/StopSignals.h"
#include "production/core/WaitForPlotter.h"
#include "production/core/WindowChannel.h"
#include "production/core/feeder/JtqInterface.h"
#include "production/core/marks/MarkRunState.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// The box of the curve's points, control points included; all zero without points.
GRect BoundsOf(const std::vector<GPoint>& points) {
    if (points.empty()) {
        return GRect();
    }
    GRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const GPoint& point : points) {
        box.left = std::min(box.left, point.x);
        box.right = std::max(box.right, point.x);
        box.top = std::max(box.top, point.y);
        box.bottom = std::min(box.bottom, point.y);
    }
    return box;
}

// How long the closing commands of a stopped run may wait on the line.
constexpr std::chrono::milliseconds kClosingLimit{2000};

// Feed positions lie along the job, each beyond the one before.
bool AreFeedPositionsSound(const std::vector<int32_t>& positions) {
    int32_t previous = 0;
    for (int32_t position : positions) {
        if (position <= previous) {
            return false;
        }
        previous = position;
    }
    return true;
}

GRect TimesTen(const GRect& rect) {
    return GRect(ClampToInt32(int64_t{rect.left} * 10), ClampToInt32(int64_t{rect.top} * 10),
                 ClampToInt32(int64_t{rect.right} * 10), ClampToInt32(int64_t{rect.bottom} * 10));
}

}  // namespace

bool Plotter::RunProduction(GSerialPort& link, PortSettings& settings) {
    plotCallback_.reset();
    if (!OpenJobFile()) {
        return false;
    }
    CProgressDlg progressDialog;
    if (!progressDialog.Create()) {
        SetError(kStrNoProgressBar);
        reader_.Close();
        return false;
    }
    progressDialog.SetWindowText(ui::DisplayPath(jobPath_));
    progressDialog.SetLineText(2, LoadResString(kStrSending));
    progressDialog.SetRange(0, 100);
    progressDialog.SetStep(1);
    progressDialog.SetPos(0);
    if (statistics_ != nullptr) {
        statistics_->AttachProgress(&progressDialog);
    }
    ProgressCancelPanel progress(&progressDialog, GetProgramDirectory());

    const std::string parity = settings.parity->GetValue();
    if (!OpenPlotter(link, &progress, settings.portNo->GetValue(), settings.baudRate->GetValue(),
                     parity.empty() ? '\0' : parity[0], settings.dataBit->GetValue(),
                     settings.stopBit->GetValue())) {
        if (statistics_ != nullptr) {
            statistics_->DetachProgress();
        }
        progressDialog.DestroyWindow();
        reader_.Close();
        link.Close();
        return false;
    }
    if (statistics_ != nullptr) {
        statistics_->SetBusy(true);
    }
    // The feeder link lives as long as the run; a fake run asks the feeder for nothing.
    std::unique_ptr<JtqInterface> feederLink;
    if (!fakeRun_ && ReadSetting(shared_settings::kFeederLink) == 1) {
        feederLink = std::make_unique<JtqInterface>(&progressDialog);
        feederLink->SetWaitLimit(stallLimit_);
        // A stop asked for by the system ends a wait for the feeder as it ends every wait.
        feederLink->SetStopCheck([] { return StopSignal() != 0; });
        feeder_ = feederLink.get();
        link.SetFeederLink(feeder_);
    }
    passCount_ = 0;
    column_ = 0;
    row_ = 0;
    positionIndex_ = 0;
    tableCount_ = 0;
    positionOffset_ = 0;
    cancelled_ = false;
    keepJob_ = false;
    tableExtent_ = GRect();

    PlayPasses(link, progress);
    // A run that stopped early orders no sheet: a request still open is taken back.
    if (feederLink != nullptr && (cancelled_ || !errorText_.empty())) {
        feederLink->Withdraw();
    }
    if (feederLink != nullptr) {
        ReportFeederGaveUp(*feederLink);
    }
    // The feeder link goes first: it leaves the clipboard before the run's end.
    link.SetFeederLink(nullptr);
    feederLink.reset();
    EndRun(link);
    progressDialog.DestroyWindow();
    return errorText_.empty();
}

bool Plotter::OpenJobFile() {
    reader_.Close();
    // Whether the file is there to be read at all is its own message; every other failure of
    // the first bytes is an access error with its cause.
    std::error_code error;
    if (!OpenInputFile(jobPath_, false, error).IsOpen()) {
        SetError(kStrCannotOpenFile, ui::DisplayPath(jobPath_).c_str());
        return false;
    }
    SpoolReadStatus status = reader_.Open(jobPath_);
    if (status.ok()) {
        // A pass cancelled before the body start replays the job from its first record.
        replayPosition_ = reader_.Position();
        return true;
    }
    if (status.code == SpoolReadCode::notSpoolFile) {
        SetError(kStrNotSpoolFile, ui::DisplayPath(jobPath_).c_str());
    } else {
        const int osError = status.osError != 0 ? status.osError : EIO;
        SetError(kStrFileAccessError, osError, ui::DisplayPath(jobPath_).c_str(),
                 std::system_category().message(osError).c_str());
    }
    reader_.Close();
    return false;
}

void Plotter::PlayPasses(GSerialPort& link, ProgressCancelPanel& progress) {
    CProgressDlg& dialog = *progress.GetDialog();
    bool firstPass = true;
    while (passCount_ < copies_) {
        if (!firstPass) {
            char line[128];
            std::snprintf(line, sizeof line, LoadResString(kStrCopyOf).c_str(), passCount_ + 1,
                          copies_);
            dialog.SetLineText(1, line);
        }
        firstPass = false;
        dialog.SetLineText(2, LoadResString(kStrSending));
        endOfPass_ = false;
        // A body that holds nothing but its end is never asked about Cancel in the record
        // loop: many copies of it are asked here, between the pieces.
        if (StopSignal() != 0) {
            cancelled_ = true;
            SetError(kStrCanceledByUser);
        } else if (progress.CheckCancelButton() &&
                   progress.AskCancel(false, statistics_) == CancelChoice::CancelProduction) {
            cancelled_ = true;
            SetError(kStrCanceledByUser);
        }

        if (positionIndex_ == 0 && row_ == 0 && column_ == 0) {
            if (passCount_ >= 1 && !beforeTable_.empty() &&
                !SendTableText(link, beforeTable_, "BeforeTable")) {
                cancelled_ = true;
            }
            if (sheetMode_ == 2) {
                feedPositions_.clear();
            }
        }
        if (sheetMode_ == 2) {
            sheetMode2Pending_ = 1;
            feedPositions_.push_back(
                ClampToInt32(int64_t{plotterWidth_} * 9 / 10 - feedOverlap_ + positionOffset_));
        }
        UpdatePassWindow();

        while (!cancelled_ && PlayRecord(link, progress)) {
        }
        DropUnusedTentativePosition();

        if (plotCallback_ != nullptr &&
            !plotCallback_->HardClip(0, 0, plotterWidth_, plotterHeight_)) {
            SetSendError(plotCallback_->LastSendResult(), kStrNoConnection);
            cancelled_ = true;
        }
        AdvanceToNextPiece();
        // A run that failed plays no further piece; it still ends the table as after a cancel.
        if (cancelled_ || !errorText_.empty()) {
            passCount_ = copies_;
            if (errorText_.empty()) {
                SetError(kStrCanceledByUser);
            }
        }
        if (passCount_ < copies_ && !ReleaseSheetForNextTable()) {
            // The wait for the next sheet was given up or stopped: nothing more goes to the
            // table for it, neither the feed nor the table's closing text.
            cancelled_ = true;
            passCount_ = copies_;
            SetError(kStrCanceledByUser);
        }
        if (passCount_ >= copies_) {
            FinishLastPiece(link);
        } else {
            StartNextPiece(link, progress);
        }
    }
}

bool Plotter::PlayRecord(GSerialPort& link, ProgressCancelPanel& progress) {
    if (StopSignal() != 0) {
        // The system asks the program to end: as the operator's Cancel Production.
        cancelled_ = true;
        SetError(kStrCanceledByUser);
        return false;
    }
    SpoolReadStatus status = reader_.ReadRecord(record_);
    if (!status.ok()) {
        SetReadError(status);
        return false;
    }
    switch (record_.type) {
        case spool_type::kControl:
            if (ExecuteControlRecord(&progress, link, record_) == kControlEndOfPass) {
                endOfPass_ = true;
            }
            break;
        case spool_type::kHeader:
            if (ReadSettingsRecord(record_) && record_.item == spool_header::kSheetPositions &&
                !feedPositions_.empty()) {
                UpdatePassWindow();
            }
            break;
        case spool_type::kTableText:
            ReadStringRecord(record_);
            break;
        case spool_type::kEnd:
            endOfPass_ = true;
            break;
        default:
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            break;
    }
    if (endOfPass_ || !errorText_.empty()) {
        return false;
    }
    if ((plotCallback_ != nullptr && plotCallback_->cancelled) ||
        (feeder_ != nullptr && feeder_->GaveUp())) {
        cancelled_ = true;
        return false;
    }
    if (plotCallback_ != nullptr && plotCallback_->startLoadRequested && feeder_ != nullptr) {
        // The next sheet is loaded while the last piece of this table is cut.
        const bool lastSection = positionIndex_ >= static_cast<int32_t>(feedPositions_.size()) &&
                                 column_ + 1 >= columns_ && row_ + 1 >= rows_;
        if (passCount_ + 1 < copies_ && lastSection) {
            feeder_->StartLoad();
        }
        plotCallback_->startLoadRequested = 0;
        if (feeder_->GaveUp()) {
            cancelled_ = true;
            return false;
        }
    }
    const uint64_t length = reader_.Length();
    if (length > 0) {
        progress.GetDialog()->SetPos(static_cast<int32_t>(reader_.Position() * 100 / length));
    }
    if (progress.CheckCancelButton()) {
        switch (progress.AskCancel(false, statistics_)) {
            case CancelChoice::Continue:
                break;
            case CancelChoice::CancelProduction:
                cancelled_ = true;
                return false;
            case CancelChoice::CancelJob:
                return false;
        }
    }
    return true;
}

int32_t Plotter::ExecuteControlRecord(ProgressCancelPanel* progress, GSerialPort& link,
                                      const SpoolRecord& record) {
    using namespace spool_control;
    const uint16_t item = record.item;
    const bool needsCallback = item != kBodyStart && item != kText && item != kClosedCurve &&
                               item != kOpenCurve && item != kLayerBegin && item != kLayerEnd;
    if (needsCallback && plotCallback_ == nullptr) {
        // A curve or layer record before the body start: the job is damaged.
        SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
        return kControlReadError;
    }
    switch (item) {
        case kBodyStart:
            curveType_ = 0;
            curveClosed_ = 0;
            beforeCurveSet_ = false;
            afterCurveSet_ = false;
            // No copies asked for: the editor's "Calculate" means one per grid cell.
            if (copies_ < 1) {
                copies_ = ClampToInt32(int64_t{columns_} * rows_);
            }
            if (!production_limits::CopiesFitTable(copies_, columns_, rows_, plotterWidth_,
                                                   plotterHeight_)) {
                // Nothing has reached the table yet: the job stays for the operator.
                SetError(kStrCopiesBeyondTable, ui::DisplayPath(jobPath_).c_str(), copies_,
                         columns_, rows_, static_cast<int32_t>(production_limits::kMaxSheets));
                keepJob_ = true;
                return kControlReadError;
            }
            if (WalksTheEdgeSensor() && language_->EdgeSensor(1).empty()) {
                // The table would walk the crossings without a sensor to report them: refused
                // before anything moves, the job kept for another plotter.
                SetError(kStrNoEdgeSensorCommand, language_->current()->Name.c_str(),
                         registrationType_);
                keepJob_ = true;
                return kControlReadError;
            }
            CreatePlotCallback(link, progress);
            replayPosition_ = reader_.Position();
            return SendTableText(link, beforeFirstTable_, "BeforeFirstTable") ? kControlDone
                                                                              : kControlCancelled;
        case kText: {
            link.Log("// Send string direct: \"%s\"\n", record.text.c_str());
            SendResult sent = link.SendCommands(record.text, true, statistics_);
            if (sent != SendResult::Sent) {
                SetSendError(sent, kStrNoConnection);
                return kControlCancelled;
            }
            return kControlDone;
        }
        case kClosedCurve:
        case kOpenCurve:
            curveType_ = record.a;
            curveClosed_ = item == kClosedCurve ? 1 : 0;
            return kControlDone;
        case kBeforeCurve:
            plotCallback_->SetBeforeCurve(record.text);
            beforeCurveSet_ = true;
            return kControlDone;
        case kAfterCurve:
            plotCallback_->SetAfterCurve(record.text);
            afterCurveSet_ = true;
            return kControlDone;
        case kCameraBegin: {
            int32_t answer = WaitForPlotter(link, progress, false, statistics_, nullptr);
            if (answer == static_cast<int32_t>(SendResult::CancelJob)) {
                return kControlEndOfPass;
            }
            if (answer != 1) {
                SetSendError(static_cast<SendResult>(answer), kStrNoConnection);
                return kControlCancelled;
            }
            plotCallback_->BeginMarkLayer(tableCount_, column_, row_, positionIndex_);
            return kControlDone;
        }
        case kMark:
            plotCallback_->AddMark(record.a, record.b);
            return kControlDone;
        case kCameraEnd:
            return LocateMarks();
        case kLayerRect:
            // Each layer writes its curve texts before its rectangle: a layer without them has
            // none, whatever the layer before it had.
            if (!beforeCurveSet_) {
                plotCallback_->SetBeforeCurve({});
            }
            if (!afterCurveSet_) {
                plotCallback_->SetAfterCurve({});
            }
            beforeCurveSet_ = false;
            afterCurveSet_ = false;
            plotCallback_->SetLayerRect(record.rect);
            return kControlDone;
        case kPoints:
            return PlayCurve(record);
        case kLayerBegin:
        case kLayerEnd: {
            int32_t answer = WaitForPlotter(link, progress, true, statistics_, nullptr);
            if (answer != 1) {
                SetSendError(static_cast<SendResult>(answer), kStrNoConnection);
                return kControlCancelled;
            }
            windowChannel_->Printf("%s\n", record.text.c_str());
            return kControlDone;
        }
        case kFirstCutting:
            plotCallback_->startLoadRequested = 1;
            return kControlDone;
        case kLastCutting:
            plotCallback_->releaseRequested = 1;
            return kControlDone;
        default:
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            return kControlReadError;
    }
}

int32_t Plotter::PlayCurve(const SpoolRecord& record) {
    DravonCallback& callback = *plotCallback_;
    if (sheetMode2Pending_) {
        sheetMode2Pending_ = 0;
        GVector rightTop(sourceRect_.right, sourceRect_.top);
        GVector rightBottom(sourceRect_.right, sourceRect_.bottom);
        for (GVector* corner : {&rightTop, &rightBottom}) {
            *corner = GVector(
                corner->x * passMatrix_.m00 + corner->y * passMatrix_.m10 + passMatrix_.m20,
                corner->x * passMatrix_.m01 + corner->y * passMatrix_.m11 + passMatrix_.m21);
            callback.CompensatePoint(*corner, -1, false);
        }
        // The rest of the job fits on this table: no further section.
        if (plotterWidth_ >= 10.0 * rightTop.x && plotterWidth_ >= 10.0 * rightBottom.x) {
            if (!feedPositions_.empty()) {
                feedPositions_.pop_back();
            }
            passWindow_.right = plotterWidth_;
        }
    }
    GCurve curve(GCurve::kTypeTyped, true);
    curve.SetType(curveType_);
    curve.SetClosed(curveClosed_ != 0);
    for (const GPoint& point : record.points) {
        curve.AddPoint(point);
    }
    GRect bounds = BoundsOf(record.points).Transform(passMatrix_);
    callback.CompensateRect(bounds);
    const GRect onTable = TimesTen(bounds).Intersection(passWindow_);
    if (onTable.IsEmpty()) {
        return kControlDone;
    }
    tableExtent_.UnionWith(onTable);
    if (!callback.HardClip(passWindow_.left, passWindow_.bottom, passWindow_.right,
                           passWindow_.top)) {
        SetSendError(callback.LastSendResult(), kStrNoConnection);
        return kControlCancelled;
    }
    if (!callback.PlotCurve(curve)) {
        // The operator's Cancel Production in a hanging write ends the run as cancelled.
        if (callback.LastSendResult() == SendResult::CancelProduction ||
            callback.LastSendResult() == SendResult::CancelJob) {
            cancelled_ = true;
            SetError(kStrCanceledByUser);
        } else {
            SetSendError(SendResult::Failed, kStrErrorSendingCurves);
        }
        return kControlSendError;
    }
    return kControlDone;
}

bool Plotter::WalksTheEdgeSensor() const {
    // Edge recognition needs the camera; the operator's own placing of the marks needs none.
    const bool operatorAccepts = ReadSetting(shared_settings::kAcceptCenter) == 1 ||
                                 locator_ == nullptr || locator_->GetKind() < Locator::kKindCamera;
    return (registrationType_ == 5 || registrationType_ == 6) && !operatorAccepts;
}

int32_t Plotter::LocateMarks() {
    DravonCallback& callback = *plotCallback_;
    callback.HardClip(0, 0, plotterWidth_, plotterHeight_);
    callback.AntiRamping(true);
    if (columnFeed_ == 0) {
        columnFeed_ = stepX_;
    }
    bool located = false;
    if (WalksTheEdgeSensor()) {
        located = callback.LocateEdge(registrationType_ == 6, locator_.get(), columnFeed_,
                                      measuredSheetLength_);
        if (!located) {
            // The operator places the marks when the edge is not found.
            WriteSetting(shared_settings::kAcceptCenter, 1);
            located = callback.LocateMarks(locator_.get(), columnFeed_, measuredSheetLength_);
            WriteSetting(shared_settings::kAcceptCenter, 0);
        }
    } else {
        located = callback.LocateMarks(locator_.get(), columnFeed_, measuredSheetLength_);
    }
    callback.AntiRamping(false);
    if (!located) {
        // A table that stopped answering during the walk is no cancel of the operator's.
        SetError(callback.tableLost != 0 ? kStrNoConnection : kStrCanceledByUser);
        return kControlCancelled;
    }
    if (sheetMode2Pending_ && measuredSheetLength_ > 0) {
        feedOverlap_ = 1000;
        const size_t next = static_cast<size_t>(positionIndex_);
        if (next < feedPositions_.size()) {
            feedPositions_[next] =
                ClampToInt32(int64_t{positionOffset_} + measuredSheetLength_ - 1000);
        }
        passWindow_.right = measuredSheetLength_;
    }
    return kControlDone;
}

bool Plotter::ReadSettingsRecord(const SpoolRecord& record) {
    using namespace spool_header;
    switch (record.item) {
        case kCopies:
            copies_ = record.a;
            return true;
        case kGrid:
            columns_ = record.a > 0 ? record.a : 1;
            rows_ = record.b > 0 ? record.b : 1;
            return true;
        case kStepXFirst:
        case kStepYFirst:
            stepX_ = record.a;
            stepY_ = record.b;
            columnsFirst_ = record.item == kStepXFirst ? 1 : 0;
            return true;
        case kMatrix:
            jobMatrix_ = record.matrix;
            return true;
        case kSegmentLength:
            segmentLength_ = record.number;
            return true;
        case kSheetPositions:
            if (!AreFeedPositionsSound(record.positions)) {
                // A damaged job: the table must never be fed backwards or out of order. The
                // job stays for the operator to look at.
                SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
                keepJob_ = true;
                return false;
            }
            feedOverlap_ = record.overlap;
            if (sheetMode_ < 2) {
                feedPositions_ = record.positions;
            }
            if (sheetMode_ == 2 || !record.positions.empty()) {
                columnsFirst_ = 0;
            }
            return true;
        case kRegistrationMode:
            registrationType_ = record.a;
            return true;
        case kSourceRect:
            sourceRect_ = record.rect;
            return true;
        case kFeedAfterLast:
            feedAfterLast_ = record.byte;
            return true;
        case kTolerance:
            tolerance_ = record.number;
            return true;
        case kFurthestMarkFirst:
            furthestMarkFirst_ = record.byte;
            return true;
        case kExtendedLevel:
            extendedSearchLevel_ = record.a;
            return true;
        case kExtendedRadius:
            extendedSearchRadius_ = record.a;
            return true;
        case kTrackDeviation:
            trackIncreasingDeviation_ = record.byte;
            return true;
        default:
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            return false;
    }
}

bool Plotter::ReadStringRecord(const SpoolRecord& record) {
    // An empty record changes nothing.
    if (record.length == 0) {
        return true;
    }
    switch (record.item) {
        case spool_text::kBeforeFirstTable:
            beforeFirstTable_ = record.text;
            return true;
        case spool_text::kAfterLastTable:
            afterLastTable_ = record.text;
            return true;
        case spool_text::kBeforeTable:
            beforeTable_ = record.text;
            return true;
        case spool_text::kAfterTable:
            afterTable_ = record.text;
            return true;
        default:
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            return false;
    }
}

void Plotter::AdvanceToNextPiece() {
    const int32_t sections = static_cast<int32_t>(feedPositions_.size());
    if (columnsFirst_ && feedPositions_.empty()) {
        ++passCount_;
        if (++column_ >= columns_) {
            column_ = 0;
            if (++row_ >= rows_) {
                row_ = 0;
            }
        }
        return;
    }
    if (row_ == 0 && positionIndex_ == 0) {
        // A column plays only the rows of the pieces still wanted, so that a long job never
        // stops between the sections of a piece.
        columnRows_ = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{copies_} - passCount_, 1, std::max(rows_, 1)));
    }
    if (++row_ < columnRows_) {
        // A piece is done once its last section is played.
        if (positionIndex_ >= sections) {
            ++passCount_;
        }
        return;
    }
    row_ = 0;
    if (positionIndex_ >= sections) {
        // All sections of the sheet are done: it goes out, never backwards.
        if (!feedPositions_.empty() && !cancelled_ && plotCallback_ != nullptr &&
            !plotCallback_->FeedLength(std::max(SheetFeedLength(), 0), feedAfterLast_ != 0)) {
            SetSendError(plotCallback_->LastSendResult(), kStrNoConnection);
            cancelled_ = true;
        }
        ++passCount_;
        if (++column_ >= columns_) {
            column_ = 0;
        }
        positionIndex_ = 0;
    } else if (!cancelled_) {
        ++positionIndex_;
        if (plotCallback_ != nullptr &&
            !plotCallback_->FeedLength(
                ClampToInt32(int64_t{GetPosition(positionIndex_)} - positionOffset_), true)) {
            SetSendError(plotCallback_->LastSendResult(), kStrNoConnection);
            cancelled_ = true;
        }
        tableExtent_ = GRect();
    }
}

void Plotter::DropUnusedTentativePosition() {
    // A roll-feed pass that played no curve (a feed job, an empty or marks-only job) has no
    // rest to place beyond the table: no further section follows.
    if (sheetMode_ != 2 || !sheetMode2Pending_) {
        return;
    }
    sheetMode2Pending_ = 0;
    if (!feedPositions_.empty()) {
        feedPositions_.pop_back();
    }
    passWindow_.right = plotterWidth_;
}

void Plotter::FinishLastPiece(GSerialPort& link) {
    // A stopped program still closes the table, when the line takes it within a moment.
    if (StopSignal() != 0) {
        link.BeginClosing(kClosingLimit);
    }
    if (errorText_.empty() && feedPositions_.empty() && plotCallback_ != nullptr &&
        !plotCallback_->FeedLength(TableFeedLength(), feedAfterLast_ != 0)) {
        SetSendError(plotCallback_->LastSendResult(), kStrNoConnection);
    }
    // A run that ended inside a curve lifts the knife before anything else moves.
    if (cancelled_ && plotCallback_ != nullptr) {
        plotCallback_->PenUp();
    }
    // The closing text goes out after a cancel too.
    SendTableText(link, afterLastTable_, "AfterLastTable");
}

void Plotter::StartNextPiece(GSerialPort& link, ProgressCancelPanel& progress) {
    if (!reader_.Seek(replayPosition_)) {
        SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
        return;
    }
    if (positionIndex_ == 0 && row_ == 0 && column_ == 0) {
        if (errorText_.empty() && feedPositions_.empty() && plotCallback_ != nullptr &&
            !plotCallback_->FeedLength(TableFeedLength(), feedAfterLast_ != 0)) {
            SetSendError(plotCallback_->LastSendResult(), kStrNoConnection);
        }
        link.Log("// AfterTable: \"%s\"\n", afterTable_.c_str());
        if (!afterTable_.empty()) {
            link.SendCommands(afterTable_, true, statistics_);
        }
        ++tableCount_;
        tableExtent_ = GRect();
    }
    positionOffset_ = GetPosition(positionIndex_);
    // The feed after the last section of a long job's column already brought the next column
    // to the origin; a table of short pieces holds its columns side by side.
    const int64_t columnShift = feedPositions_.empty() ? int64_t{stepX_} * column_ : 0;
    pieceOffset_ = GIntPoint(ClampToInt32(columnShift - positionOffset_),
                             ClampToInt32(int64_t{stepY_} * row_));
    CreatePlotCallback(link, &progress);
}

bool Plotter::ReleaseSheetForNextTable() {
    const bool newTable = positionIndex_ == 0 && row_ == 0 && column_ == 0;
    if (!newTable || plotCallback_ == nullptr || !plotCallback_->releaseRequested ||
        feeder_ == nullptr) {
        return true;
    }
    feeder_->ReleaseSheet();
    plotCallback_->releaseRequested = 0;
    return !feeder_->GaveUp();
}

void Plotter::ReportFeederGaveUp(const JtqInterface& feeder) {
    // Nobody cancelled a run whose wait ran out with nobody there: the feeder's silence or its
    // alarm is the cause, and the job stays for a rerun once the feeder is seen to.
    using Cause = JtqInterface::GiveUpCause;
    const Cause cause = feeder.GetGiveUpCause();
    if (!feeder.GaveUp() || (cause != Cause::NoAnswer && cause != Cause::Fault) ||
        StopSignal() != 0 || errorId_ != kStrCanceledByUser) {
        return;
    }
    const auto seconds = static_cast<int32_t>(
        std::chrono::ceil<std::chrono::seconds>(feeder.GetWaitLimit()).count());
    if (cause == Cause::Fault) {
        SetError(kStrFeederFault, feeder.FaultText().c_str(), seconds,
                 feeder.AwaitedStatus().c_str());
    } else {
        SetError(kStrFeederNoAnswer, seconds, feeder.AwaitedStatus().c_str());
    }
    keepJob_ = true;
}

void Plotter::EndRun(GSerialPort& link) {
    feeder_ = nullptr;
    if (statistics_ != nullptr) {
        statistics_->DetachProgress();
        statistics_->Stop();
    }
    // The output file is complete only when all of it reached the disk.
    if (!link.Close() && errorText_.empty()) {
        SetOutputFileError(link);
    }
    plotCallback_.reset();
    markState_->FreeTableMarkLists();
    reader_.Close();
    // The job was played as far as it went: the operator produces it again for more. A run
    // the system stopped keeps it, so that it can be played again.
    if (StopSignal() != 0 || keepJob_) {
        return;
    }
    std::error_code error;
    std::filesystem::remove(jobPath_, error);
}

void Plotter::UpdatePassWindow() {
    passWindow_ = GRect(0, plotterHeight_, plotterWidth_, 0);
    if (positionIndex_ < static_cast<int32_t>(feedPositions_.size())) {
        passWindow_.right =
            ClampToInt32(int64_t{GetPosition(positionIndex_ + 1)} + feedOverlap_ - positionOffset_);
    }
}

int32_t Plotter::SheetFeedLength() const {
    if (columns_ < 2) {
        return stepX_ < 1 ? tableExtent_.right : ClampToInt32(int64_t{stepX_} - positionOffset_);
    }
    return ClampToInt32(int64_t{columnFeed_ < 1 ? stepX_ : columnFeed_} - positionOffset_);
}

int32_t Plotter::TableFeedLength() const {
    if (columnFeed_ < 1) {
        return stepX_ < 1 ? tableExtent_.right
                          : ClampToInt32(int64_t{columns_} * stepX_ - positionOffset_);
    }
    return ClampToInt32(int64_t{columns_} * columnFeed_ - positionOffset_);
}

bool Plotter::SendTableText(GSerialPort& link, const std::string& text, const char* logName) {
    link.Log("// %s: \"%s\"\n", logName, text.c_str());
    if (text.empty()) {
        return true;
    }
    SendResult sent = link.SendCommands(text, true, statistics_);
    if (sent == SendResult::Sent) {
        return true;
    }
    SetSendError(sent, kStrNoConnection);
    return false;
}

void Plotter::SetReadError(const SpoolReadStatus& status) {
    switch (status.code) {
        case SpoolReadCode::cutShort:
            SetError(kStrUnexpectedEnd, ui::DisplayPath(jobPath_).c_str());
            return;
        case SpoolReadCode::notSpoolFile:
            SetError(kStrNotSpoolFile, ui::DisplayPath(jobPath_).c_str());
            return;
        case SpoolReadCode::ioError: {
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            const int osError = status.osError != 0 ? status.osError : EIO;
            errorText_ += ": " + std::system_category().message(osError);
            return;
        }
        default:
            SetError(kStrErrorReading, ui::DisplayPath(jobPath_).c_str());
            return;
    }
}
