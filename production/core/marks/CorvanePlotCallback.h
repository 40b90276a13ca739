#pragma once

// The plot callback of a pass when the run has a locator and the job asks for registration.
// It collects the registration marks of each camera layer, walks them with the locator (the
// camera finds them, or the operator centres the pointer on them in the mark dialog), and from
// then on corrects every point it sends by the found marks. It predicts each mark from those
// already found (in this table and in earlier tables and pieces) so that the head goes
// straight to it, and keeps what later passes need in the run's MarkRunState. Units as in the
// base: hundredths of a millimetre after the pass matrix.
#include <cstdint>

#include "production/core/DravonCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegMarkArray.h"

class CorvanePlotCallback : public DravonCallback {
public:
    // When the points are corrected with a new choice of reference marks: once per job, per
    // layer, per curve, or for every point.
    enum CorrectionKind : int32_t {
        kPerJob = 0,
        kPerLayer = 1,
        kPerCurve = 2,
        kPerPoint = 3,
    };

    // What the operator decided about one mark.
    struct MarkDecision {
        bool skip = false;
        bool skipRest = false;
        bool back = false;
        bool forward = false;
    };

    CorvanePlotCallback(double segLengthValue, double toleranceValue, const GMatrix& passMatrix,
                        Plotter* engine, GSerialPort& link, Statistic* statistics,
                        ProgressCancelPanel* progress, const DravonTableSettings& settings,
                        int32_t registrationType, int32_t sheetMode, MarkRunState& runState);
    ~CorvanePlotCallback() override;

    // The compensation mode and correction kind of a registration type.
    static int32_t ModeOf(int32_t registrationType);
    static int32_t KindOf(int32_t registrationType);

    bool ArcAround(const GVector& centre, const GVector& end, double sweep) override;
    bool ArcTo(const GVector& middle, const GVector& end) override;
    bool CurveStart(int32_t x, int32_t y) override;
    bool CurveLine(int32_t x, int32_t y) override;
    void SetLayerRect(const GRect& rect) override;
    bool PlotCurve(const GCurve& curve) override;
    void AddMark(int32_t x, int32_t y) override;
    void BeginMarkLayer(int32_t table, int32_t column, int32_t row, int32_t position) override;
    bool LocateEdge(bool flag, Locator* locator, int32_t& columnFeed,
                    int32_t& measuredLength) override;
    bool LocateMarks(Locator* locator, int32_t& columnFeed, int32_t& measuredLength) override;
    void CompensatePoint(GVector& point, int32_t markCount, bool reuseSelection) override;
    void CompensateRect(GRect& rect) override;

    // Moves the head to p (limited to the table), then sends the language's move command; with
    // wait, the table must answer the position query. False when a send or the wait failed.
    bool MovePlotterAndWait(GIntPoint p, bool wait, bool penDown);
    // FindMark up to tries times, 100 ms apart while no mark is in view; an unreadable image
    // or no memory is reported at once and ends the tries.
    bool LocateWithRetry(Locator& locator, int32_t tries, int32_t& x, int32_t& y, int32_t& width,
                         int32_t& height);
    // Looks for the mark on rings around the predicted head position p; the first place that
    // finds it becomes p, and x, y, width, height are what the locator saw there. False when
    // none does, or CTRL stops the search.
    bool SearchMark(Locator& locator, GIntPoint& p, int32_t& x, int32_t& y, int32_t& width,
                    int32_t& height);
    // Pixel offsets dx, dy at head position p to table units; learns the camera's scale once
    // per run when asked (the pointer never learns).
    void PixelOffsetToTable(Locator& locator, GIntPoint p, int32_t& dx, int32_t& dy, bool learn);
    // Locates mark index with the locator or the operator; its found place is set unless it
    // is to be skipped. False when the table could not be reached (the walk ends).
    bool AcceptMark(Locator* locator, int32_t index, MarkDecision& decision, bool forceDialog);
    // Puts the marks the head should visit first at the front.
    void OrderMarks(const RegMarkArray* stored, GIntPoint storedOffset);
    // The stored list that predicts this layer's marks, or none; offset: what a point of this
    // pass needs added to be a point of the stored pass.
    const RegMarkArray* FindStoredMarks(GIntPoint& offset) const;
    // Corrects the job editor's remembered offset of the first copy by the first mark's
    // deviation, when the editor asked for it.
    void UpdateOffsetHistory();

    const RegMarkArray& GetMarks() const { return marks_; }
    int32_t GetCorrectionKind() const { return kind_; }

private:
    // Corrects a point of this pass with the current choice (kinds 0 to 2) or a new one.
    GIntPoint Corrected(GIntPoint p);
    GIntPoint Corrected(const GVector& mapped, bool reuse);
    GVector MappedExact(const GVector& v) const;
    // Sends an arc of corrected points (with the curve's start when it is the first segment);
    // endBefore: its end before the matrix, the new current point.
    bool SendArc(GIntPoint start, GIntPoint centre, GIntPoint end, double sweep,
                 const GVector& endBefore);
    // A point of this pass corrected by a stored list (through the stored pass's place).
    GIntPoint StoredCorrection(const RegMarkArray& stored, GIntPoint offset, GIntPoint p) const;
    GIntPoint CameraOffsetHundredths() const;
    bool IsOffTable(GIntPoint target, const RegMark& mark) const;
    void PredictMark(int32_t index, const RegMarkArray* stored, GIntPoint offset);
    void RememberFirstMarks(int32_t& columnFeed);
    void MeasureSheet(int32_t& measuredLength);
    void ChooseJobReferences();
    bool IsMarkLayerCurve() const;
    // Moves to the measuring place from +(10000, 10000), waits and locates once.
    bool LocateFromApproach(Locator& locator, GIntPoint at, int32_t& x, int32_t& y);

    RegMarkArray marks_;
    MarkRunState& runState_;
    int32_t sheetMode_;
    int32_t kind_;
    int32_t lastMarkWidth_ = 0;
    int32_t lastMarkHeight_ = 0;
    // Between a camera layer's begin and its locate records.
    bool inCameraLayer_ = false;
    // Points already corrected pass through the base slots unchanged.
    bool passThrough_ = false;
    bool inRect_ = false;
};
