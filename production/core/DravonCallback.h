#pragma once

// The plot callback of one production pass: the engine hands it one curve at a time; the base
// class flattens Bezier and conic segments through the pass matrix, and this class sends the
// pen-up moves, cuts and arcs to the table in its command language. It works in hundredths of
// a millimetre after the pass matrix (the command language takes micrometres), counts every
// move for the statistics, writes one line per table operation into the script log when that
// is on, leaves out whatever lies wholly beyond the table's x range, and measures sheet edges
// with the table's edge sensor. Its compensation slots do nothing: the mark-compensated
// callback overrides them.
#include <cstdint>
#include <string>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GRect.h"
#include "production/core/SendResult.h"

class GCurve;
class GSerialPort;
class Locator;
class Plotter;
class ProgressCancelPanel;
class Statistic;

// The settings a plot callback works with, read once per run: the table size and the camera
// and edge-sensor offsets.
struct DravonTableSettings {
    static DravonTableSettings Read();
    int32_t plotterWidth = 0;
    int32_t plotterHeight = 0;
    GIntPoint cameraOffset;
    GIntPoint edgeSensorOffset;
};

class DravonCallback : public GCurveCallback {
public:
    // Reads the camera and edge-sensor offsets and the table size from the settings.
    DravonCallback(double segLengthValue, double toleranceValue, const GMatrix& passMatrix,
                   Plotter* engine, GSerialPort& link, Statistic* statistics,
                   ProgressCancelPanel* progress);
    // The same with the settings the run read already.
    DravonCallback(double segLengthValue, double toleranceValue, const GMatrix& passMatrix,
                   Plotter* engine, GSerialPort& link, Statistic* statistics,
                   ProgressCancelPanel* progress, const DravonTableSettings& settings);
    ~DravonCallback() override;

    // The flattened stream and whole arcs, in the curve's micrometres before the matrix.
    bool Point(const GVector& p, int32_t kind) override;
    bool ArcAround(const GVector& centre, const GVector& end, double sweep) override;

    // Moves on the table (hundredths of a millimetre), clipped at its x range.
    virtual bool CurveStart(int32_t x, int32_t y);
    virtual bool CurveLine(int32_t x, int32_t y);
    virtual bool CurveArc(GIntPoint start, GIntPoint centre, GIntPoint end, double sweep);
    virtual void SetLayerRect(const GRect& rect) { layerRect_ = rect; }
    // Sends the whole curve; false when a send did not succeed.
    virtual bool PlotCurve(const GCurve& curve);
    // The registration steps, which only the mark-compensated callback carries out.
    virtual void AddMark(int32_t x, int32_t y) {}
    virtual void BeginMarkLayer(int32_t table, int32_t column, int32_t row, int32_t position) {}
    virtual bool LocateEdge(bool flag, Locator* locator, int32_t& columnFeed,
                            int32_t& measuredLength) {
        return true;
    }
    virtual bool LocateMarks(Locator* locator, int32_t& columnFeed, int32_t& measuredLength) {
        return true;
    }
    virtual void CompensatePoint(GVector& point, int32_t markCount, bool reuseSelection) {}
    virtual void CompensateRect(GRect& rect);

    // Table operations; each true when its send went out. Coordinates of the moves and arcs in
    // hundredths of a millimetre, of the clip and the feed in micrometres.
    bool PenUp();
    bool PenUpMove(int32_t x, int32_t y);
    bool PenDownMove(int32_t x, int32_t y);
    bool ArcAbsolute(int32_t centreX, int32_t centreY, int32_t endX, int32_t endY, double degrees);
    bool Vacum(bool on);
    bool AntiRamping(bool on);
    // Sends and logs nothing (and succeeds) when the rectangle is the one last sent.
    bool HardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool FeedLength(int32_t length, bool feed);
    bool Flush();

    // The edge sensor: the crossing of the sheet's edge near p (micrometres) along y when
    // vertical, else along x; p becomes the crossing. False (p left) when a send fails or the
    // answer is not five numbers with a status of at most 3.
    bool EdgeSensorPoint(bool vertical, GIntPoint& p);
    // The sheet's corner a and a point b along one edge from it, measured on both edges
    // through a; false when any measurement fails or the edges do not cross.
    bool EdgeSensor(GIntPoint& a, GIntPoint& b);

    std::string GetBeforeCurve() const { return beforeCurve_; }
    std::string GetAfterCurve() const { return afterCurve_; }
    void SetBeforeCurve(std::string text) { beforeCurve_ = std::move(text); }
    void SetAfterCurve(std::string text) { afterCurve_ = std::move(text); }
    // A registration-mark layer: its BeforeCurve text is the camera tool's name.
    bool IsCameraLayer() const;

    // What the last send came to (the operator may have ended the production in it).
    SendResult LastSendResult() const { return lastSendResult_; }

    // Set by the mark location when the operator cancels; read by the run loop.
    uint8_t cancelled = 0;
    // Set by the mark location when a move to a mark or the wait for it failed.
    uint8_t tableLost = 0;
    // Set by the first and last cutting layer's records, read and cleared by the run loop.
    uint8_t startLoadRequested = 0;
    uint8_t releaseRequested = 0;

    GIntPoint cameraOffset;
    GIntPoint edgeSensorOffset;
    GRect sourceRect;
    uint8_t furthestMarkFirst = 0;
    int32_t extendedSearchLevel = 0;
    int32_t extendedSearchRadius = 3175;
    uint8_t trackIncreasingDeviation = 0;

protected:
    bool Send(const std::string& text);
    // Whether a move from the last point to x is held back: both ends beyond the table's
    // width, or both below 0. Then the start is pending and the last point becomes the end.
    bool HeldBack(GIntPoint end);
    bool HeldBackArc(GIntPoint start, GIntPoint centre, GIntPoint end);
    // A pending start: the pen-up move to the last point and the BeforeCurve text.
    bool SendPendingStart();
    bool SendBeforeCurve();
    GIntPoint Mapped(const GVector& v) const;

    Plotter* engine_;
    GSerialPort& link_;
    Statistic* statistics_;
    ProgressCancelPanel* progress_;
    int32_t pointsSent_ = 0;
    GIntPoint lastPoint_;
    GVector firstPoint_{-1.0, -1.0};
    int32_t plotterWidth_;
    int32_t plotterHeight_;
    GRect layerRect_;
    std::string beforeCurve_;
    std::string afterCurve_;
    // The move or arc being sent, kept so that its text needs no allocation of its own.
    std::string command_;
    uint8_t startPending_ = 0;
    SendResult lastSendResult_ = SendResult::Sent;
};
