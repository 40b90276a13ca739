#pragma once

// The production program's engine, one per program run: built with a mode string ("/SETUP",
// ...) or the path of a job file, it gathers the run's settings, runs the mode or plays the job
// on the cutting table, and collects one error text, which its caller shows once. A mode whose
// success is itself a message (the port options) returns false with that message as the text.
//
// Playing a job: the job file's records are read through the spool reader; the body (from the
// body-start record to the end record) is played once per pass, a pass being one piece of the
// grid of copies or one table-length section of a job longer than the table. Every pass has its
// own plot callback, which turns the curves into table commands through the serial link.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/SpoolReader.h"
#include "production/core/SendResult.h"

class BarcodeScan;
class CorvanePlotCallback;
class DravonCallback;
struct DravonTableSettings;
class GSerialPort;
class JtqInterface;
class Locator;
struct MarkRunState;
class PersistentInt;
class PersistentString;
class ProductionStatistic;
class ProgressCancelPanel;
class Statistic;
class WindowChannel;

// The port settings of a run: values of the settings key's root, written back when the run
// ends (so missing ones are created with their defaults).
struct PortSettings {
    PortSettings();
    ~PortSettings();
    std::unique_ptr<PersistentInt> portNo;
    std::unique_ptr<PersistentInt> baudRate;
    std::unique_ptr<PersistentString> parity;
    std::unique_ptr<PersistentInt> dataBit;
    std::unique_ptr<PersistentInt> stopBit;
};

class Plotter {
public:
    // What ExecuteControlRecord reports.
    enum ControlResult : int32_t {
        kControlDone = 1,
        kControlEndOfPass = 2,
        kControlCancelled = 3,
        kControlReadError = 4,
        kControlSendError = 5,
    };

    // jobPath: a job file path or one of the mode strings (DravonCommandLine.h). The plotter
    // definitions are read from "PlotterMenu.xml" in the program folder, or from
    // definitionFile when one is given.
    explicit Plotter(std::string jobPath, const std::string& definitionFile = {});
    virtual ~Plotter();
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    // Reads the settings common to every mode, then runs the mode or plays the job. False with
    // the error text set when it failed (or when its success is a message).
    bool Run();
    const std::string& GetErrorText() const { return errorText_; }
    // Whether the end of a failed Run is worth a box for the operator: a Cancel in the port
    // dialog has said all there is ("Nothing changed" would be a second box to dismiss).
    bool HasMessage() const;
    // The program's exit status for the last Run (DravonExitCode.h).
    int32_t GetExitCode() const;

    std::string GetJobPath() const { return jobPath_; }
    std::string GetBeforeFirstTable() const { return beforeFirstTable_; }
    std::string GetAfterLastTable() const { return afterLastTable_; }
    std::string GetBeforeTable() const { return beforeTable_; }
    std::string GetAfterTable() const { return afterTable_; }
    // The n-th feed position counted from 1; 0 for n outside 1 .. count.
    int32_t GetPosition(int32_t n) const;

    // The port options dialog of "/SETUP": always false, with "New options saved" or "Nothing
    // changed" as the text.
    bool RunSetup(PortSettings& settings);

    // The camera modes on their own link to the table: the camera offset measured (and stored
    // as CameraX and CameraY), checked with a circle round a printed mark, or the mark finder
    // shown live. True for success and for nothing to do (no locator of the kind needed).
    bool RunCalibrate(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                      int32_t stopBits);
    bool RunCheckCalibration(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                             int32_t stopBits);
    bool RunTest(int32_t port, int32_t baudRate, char parity, int32_t dataBits, int32_t stopBits);

    // The barcode capture for the job editor's barcode search: finds the two marks beside the
    // code, photographs the code in 12 images ("Barcode00.TIF" to "Barcode11.TIF") and writes
    // their profiles to "Barcode.TXT", all in the program folder. ask: the operator helps
    // when a mark is not found; without it the capture ends quietly then. True when the file
    // was written or there was nothing to do (no camera, no mark); a failed capture leaves no
    // file.
    bool RunBarcode(int32_t port, int32_t baudRate, char parity, int32_t dataBits, int32_t stopBits,
                    bool ask);
    // One image of the capture: the camera over at (head position), a snap saved to path, and
    // the darkness of each of the width columns over the band of 2 bandHalf rows around the
    // middle of the height rows, written to file when there is one. Empty, with the error set,
    // when the head could not be moved or no frame of that size came.
    std::vector<int32_t> SnapBarcodeImage(CorvanePlotCallback& callback, GIntPoint at,
                                          int32_t width, int32_t height, int32_t bandHalf,
                                          const std::filesystem::path& path, BarcodeScan* file);
    // The folder of the barcode files, the program's own unless a test chooses another.
    void SetProgramFolder(const std::filesystem::path& folder) { programFolder_ = folder; }

    // How long a wait or a write may make no progress when nobody can press Cancel (no
    // window, or no display); then the run ends with "No connection to plotter". 30 s unless
    // a test shortens it.
    void SetStallLimit(std::chrono::milliseconds limit) { stallLimit_ = limit; }

    // The run's statistics and knife counters, saved when the engine ends.
    ProductionStatistic& GetStatistic() { return *statistic_; }

private:
    friend class DravonCallback;

    struct CameraMode;
    // The opening the camera modes share: the progress window titled titleId, the link and
    // the table, the plot callback, the open locator, the vacuum. False with the error set.
    bool OpenCameraMode(CameraMode& mode, uint32_t titleId, int32_t port, int32_t baudRate,
                        char parity, int32_t dataBits, int32_t stopBits);
    // The reduced mark dialog at at (with the anti-ramping switched on for it and off after
    // it when switchRamping is set); at becomes its position. Any end but OK cancels the mode
    // (vacuum and anti-ramping off, flushed, error set).
    bool AskMarkPosition(CameraMode& mode, uint32_t promptId, GIntPoint& at, bool switchRamping);
    // Vacuum off and flush, as a mode ends.
    void EndCameraMode(CameraMode& mode);
    // A circle of radius (micrometres) round centre with pen-up move and two half arcs;
    // false (with 1042) when a command could not be sent.
    bool DrawCircle(CameraMode& mode, GIntPoint centre, int32_t radius);
    bool RunCameraMode(PortSettings& settings);
    struct BarcodeMode;
    // The capture's marks: each looked for where expected (the operator's help with ask);
    // found is false when one was not and the capture ends quietly.
    bool LocateBarcodeMark(BarcodeMode& mode, GIntPoint& head, bool ask, bool& found, int32_t& dx,
                           int32_t& dy, int32_t& width, int32_t& height);
    // Anti-ramping and vacuum off, flushed: how the capture ends (errors set on failure).
    void EndBarcodeMode(BarcodeMode& mode);
    // The same when no code is there: nothing to report.
    void EndQuietly(BarcodeMode& mode);

    // The production run of a job file.
    bool RunProduction(GSerialPort& link, PortSettings& settings);
    bool OpenJobFile();
    bool OpenPlotter(GSerialPort& link, ProgressCancelPanel* progress, int32_t port,
                     int32_t baudRate, char parity, int32_t dataBits, int32_t stopBits);
    void CreatePlotCallback(GSerialPort& link, ProgressCancelPanel* progress);
    void PlayPasses(GSerialPort& link, ProgressCancelPanel& progress);
    // One record of the record loop; false when the pass ends (end record, end of pass, error,
    // cancel).
    bool PlayRecord(GSerialPort& link, ProgressCancelPanel& progress);
    int32_t ExecuteControlRecord(ProgressCancelPanel* progress, GSerialPort& link,
                                 const SpoolRecord& record);
    int32_t PlayCurve(const SpoolRecord& record);
    int32_t LocateMarks();
    // Whether the job's registration type finds the sheet with the table's edge sensor.
    bool WalksTheEdgeSensor() const;
    bool ReadSettingsRecord(const SpoolRecord& record);
    bool ReadStringRecord(const SpoolRecord& record);
    // A roll-feed pass that met no curve drops its tentative feed position.
    void DropUnusedTentativePosition();
    // Moves on to the next piece after a pass (the grid, the sections of a long job).
    void AdvanceToNextPiece();
    // The last piece is done: the final feed and the closing text.
    void FinishLastPiece(GSerialPort& link);
    // Before the first piece of a new table: waits until the feeder has the next sheet there.
    // False when that wait was given up or stopped.
    bool ReleaseSheetForNextTable();
    // More pieces follow: back to the body's start, the table's end when a table is full, and
    // the plot callback of the next piece.
    void StartNextPiece(GSerialPort& link, ProgressCancelPanel& progress);
    // A run that ended because a headless wait for the feeder ran out says so, with the
    // feeder's silence or alarm as the cause, and keeps its job file.
    void ReportFeederGaveUp(const JtqInterface& feeder);
    // Closes the link and deletes the job file.
    void EndRun(GSerialPort& link);
    void UpdatePassWindow();
    // Feed lengths of the last piece: of the whole sheet (L1) and of the table (L2).
    int32_t SheetFeedLength() const;
    int32_t TableFeedLength() const;

    // A table text sent with Cancel Job hidden; a failure sets the error for it.
    bool SendTableText(GSerialPort& link, const std::string& text, const char* logName);
    // Sets the error text for a send (or wait) that did not succeed: the operator's cancel
    // gives "Canceled by user"; a failed output file its file error; failedId is the message
    // for anything else (a dead line, a wait that ran out of time).
    void SetSendError(SendResult result, uint32_t failedId);
    void SetError(uint32_t messageId, ...);
    // The output file's error (the file mode's counterpart of no connection).
    void SetOutputFileError(const GSerialPort& link);
    void SetReadError(const SpoolReadStatus& status);

    std::string jobPath_;
    std::filesystem::path programFolder_;
    std::string errorText_;
    uint32_t errorId_ = 0;
    bool outputFileFailed_ = false;
    // Ends last: its end saves the statistics of the last stretch.
    std::unique_ptr<ProductionStatistic> statistic_;
    std::unique_ptr<PlotterLanguage> language_;
    std::chrono::milliseconds stallLimit_;

    // Settings of the job file.
    int32_t copies_ = 1;
    int32_t columns_ = 1;
    int32_t rows_ = 1;
    int32_t stepX_ = 0;
    int32_t stepY_ = 0;
    int32_t columnFeed_ = 0;
    int32_t measuredSheetLength_ = 0;
    uint8_t sheetMode2Pending_ = 0;
    uint8_t columnsFirst_ = 0;
    uint8_t furthestMarkFirst_ = 0;
    uint8_t trackIncreasingDeviation_ = 0;
    int32_t extendedSearchLevel_ = 0;
    int32_t extendedSearchRadius_ = 3175;
    GMatrix passMatrix_;
    int32_t feedOverlap_ = 0;
    std::vector<int32_t> feedPositions_;
    uint64_t replayPosition_ = 0;
    int32_t plotterWidth_ = 0;
    int32_t plotterHeight_ = 0;
    GRect passWindow_;
    GRect tableExtent_;
    int32_t registrationType_ = 4;
    int32_t sheetMode_ = 0;
    GRect sourceRect_;
    std::string beforeFirstTable_;
    std::string afterLastTable_;
    std::string beforeTable_;
    std::string afterTable_;
    uint8_t feedAfterLast_ = 1;
    int32_t pointerPen_ = 1;
    bool pointerPenDown_ = false;
    int32_t calibrationRadius_ = 3175;
    int32_t checkRadius_ = 4233;
    bool fakeRun_ = false;
    GIntPoint pieceOffset_;
    GMatrix jobMatrix_;
    double segmentLength_ = 100.0;
    double tolerance_ = 1000.0;

    // Neighbours that arrive later: no camera locator yet. The statistics are statistic_; the
    // feeder link is set while a run has one.
    Statistic* statistics_ = nullptr;
    std::unique_ptr<Locator> locator_;
    // What the mark-compensated passes of a run learn; freed when the run ends.
    std::unique_ptr<MarkRunState> markState_;
    std::unique_ptr<WindowChannel> windowChannel_;
    JtqInterface* feeder_ = nullptr;

    // The link of the running mode, none between runs.
    GSerialPort* link_ = nullptr;
    std::unique_ptr<DravonCallback> plotCallback_;
    // What every plot callback of a run works with, read at its first one.
    std::unique_ptr<DravonTableSettings> tableSettings_;
    SpoolReader reader_;
    SpoolRecord record_;

    // State of the production run.
    int32_t passCount_ = 0;
    int32_t column_ = 0;
    int32_t row_ = 0;
    // The rows the current column plays: fewer than the grid's when fewer pieces are wanted.
    int32_t columnRows_ = 1;
    int32_t positionIndex_ = 0;
    int32_t positionOffset_ = 0;
    int32_t tableCount_ = 0;
    bool cancelled_ = false;
    // The job is damaged in a way the operator should see: the run keeps its file.
    bool keepJob_ = false;
    bool endOfPass_ = false;
    // The curve kind and closed flag of the next points record (control items 10 and 11).
    int32_t curveType_ = 0;
    uint8_t curveClosed_ = 0;
    // Whether the curve texts were set since the last layer rectangle (control items 12, 13,
    // 18): a layer that sets none must not send the texts of the layer before it.
    bool beforeCurveSet_ = false;
    bool afterCurveSet_ = false;
};
