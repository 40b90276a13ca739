#pragma once

// The spool writer: everything the header of a production job holds, the header itself, one
// layer at a time with its curves as raw point records, and the V- pseudo-commands of every
// text expanded before it is written. The production manager fills the fields, then calls
// OpenJob, ProduceLayer per layer and CloseJob, and hands the file to the production program.
//
// A layer is given by its name and its curve tree, so that this library needs no job model.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GRect.h"
#include "common/plotter/ProduceCurveCallback.h"

class GCurve;
class GCurveTree;
class PlotterLanguage;
class TravelPlan;

class ProduceHPGLCallback : public ProduceCurveCallback {
public:
    // The matrix (identity when none) is followed by a scale of 0.1, so the header's matrix
    // maps document micrometres to table units of 1/100 mm. language may be none (the
    // material feed job): pseudo-commands then use the HPGL forms.
    ProduceHPGLCallback(const PlotterLanguage* languageValue, bool ignoreTypesValue,
                        double segLengthValue, double toleranceValue, const GMatrix* matrixValue);
    ~ProduceHPGLCallback() override;

    // Creates the file and writes the magic, the header, the table texts and the start of the
    // body. False when the file could not be created or written.
    bool OpenJob() override;
    // Writes one layer: its curve texts, rectangle, start text, first/last marks, begin
    // comment, camera start, the curves in travel order, end text, camera end and end
    // comment. A layer without curves writes nothing. False after a write error or when the
    // walk failed. Resets the MP offset, MP number and layer comments afterwards.
    bool ProduceLayer(const std::string& layerName, GCurveTree* curves, bool firstCuttingLayer,
                      bool lastCuttingLayer);
    // The end record, then closes the file. False after a write error.
    bool CloseJob() override;
    // Orders the curves of the layers to come ahead on worker threads, while the layers before
    // them are written: the curve trees ProduceLayer will be given, in that order. The spool
    // file is the same as without it. The trees must stay as they are until written.
    void PlanTravelOrder(const std::vector<const GCurveTree*>& layers);

    // One curve: a mark centre on a camera layer (top level only), else the curve's head and
    // its points moved by the MP offset. Continues the walk unless writing failed.
    bool Visit(GCurveTree* node, int32_t depth) override;
    // Expands the pseudo-commands, then writes the text.
    void WriteStringRecord(int32_t type, int32_t item, std::string text) override;

    // The text with every V- pseudo-command expanded (PK, FF, DS replaced; MP and FM taken
    // into the fields and removed; LS and ZP kept for the production program; anything else
    // removed). An expansion stops at a prefix inside a command or without ';'.
    std::string ExpandPseudoCommands(std::string text);

    std::string GetBeforeFirstTable() const { return beforeFirstTable; }
    std::string GetAfterLastTable() const { return afterLastTable; }
    std::string GetBeforeTable() const { return beforeTable; }
    std::string GetAfterTable() const { return afterTable; }
    std::string GetLayerStart() const { return layerStart; }
    std::string GetLayerEnd() const { return layerEnd; }
    std::string GetBeforeCurve() const { return beforeCurve; }
    std::string GetAfterCurve() const { return afterCurve; }

    int32_t copies = 1;
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t stepX = 0;  // micrometres
    int32_t stepY = 0;
    uint8_t xBeforeY = 0;  // header item 2 instead of 3
    uint8_t furthestMarkFirst = 0;
    uint8_t trackDeviation = 0;
    int32_t extendedLevel = 0;
    int32_t extendedRadius = 3175;  // micrometres
    int32_t feedOverlap = 0;
    // The sheet positions of a long job, the caller's; header item 6 only when set.
    const std::vector<int32_t>* sheetPositions = nullptr;
    int32_t registrationMode = 4;
    GRect sourceRect;
    // Added to every point of the curve records (from an MP pseudo-command).
    GIntPoint mpOffset;
    const PlotterLanguage* language;
    std::string beforeFirstTable = "IN;PU;PA;";
    std::string afterLastTable = "PU;";
    std::string beforeTable;
    std::string afterTable = "PU;";
    std::string layerStart;
    std::string layerEnd;
    std::string beforeCurve;
    std::string afterCurve;
    uint8_t feedAfterLast = 1;
    uint8_t cameraLayer = 0;
    // For the PK and FF pseudo-commands, micrometres.
    int32_t parkX = 0;
    int32_t parkY = 0;
    int32_t sheetFeedLength = 0;
    int32_t tableWidth = 0;
    int32_t mpNumber = 0;
    uint8_t layerComments = 0;  // records 10/20 and 10/21 only when set
    uint8_t markFirstLastLayers = 1;

private:
    void WriteHeader();
    // The replacement of one pseudo-command (prefix as found, command upper-cased).
    std::string Replacement(const std::string& prefix, const std::string& command);
    void WriteCurve(const GCurve& curve);
    void WriteMark(const GCurve& curve);

    std::unique_ptr<TravelPlan> travelPlan_;
};
