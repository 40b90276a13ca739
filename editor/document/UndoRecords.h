#pragma once

// The undo records that keep their state in memory. Each is made by its command before the
// command changes anything, named after the command, and put on the stack with AddUndo. Every
// Perform ends by updating the document's views with hint 0.
#include <cstdint>
#include <vector>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "editor/document/Undo.h"

// A layer moved from one place of the list to another: moved back.
class UndoLayerSequence : public Undo {
public:
    UndoLayerSequence(CorvaneData* data, uint32_t commandId, int32_t from, int32_t to);
    void Perform() override;

    int32_t from;
    int32_t to;
};

// The selected curves of the selected layers reversed: reversed again.
class UndoCurveDirection : public Undo {
public:
    UndoCurveDirection(CorvaneData* data, uint32_t commandId);
    void Perform() override;
};

// A layer's colour changed: set back.
class UndoLayerColor : public Undo {
public:
    UndoLayerColor(CorvaneData* data, uint32_t commandId, int32_t layer, uint32_t color);
    void Perform() override;

    int32_t layer;
    uint32_t color;  // 0x00BBGGRR
};

// The work area as it was.
class UndoWorkArea : public Undo {
public:
    UndoWorkArea(CorvaneData* data, uint32_t commandId);
    void Perform() override;

    GRect workArea;
};

// A transformation of the selected curves: the inverse applied (the job is not marked
// modified and the work area does not grow), then the work area set back.
class UndoTransform : public UndoWorkArea {
public:
    UndoTransform(CorvaneData* data, uint32_t commandId, const GMatrix& matrix);
    void Perform() override;

    GMatrix matrix;
};

// Layers added: deleted again, the last recorded first. Made with a layer index (its name then
// follows the command's in double quotes), or with −1 for a command that appends the indices
// of its new layers itself.
class UndoAddLayer : public Undo {
public:
    UndoAddLayer(CorvaneData* data, uint32_t commandId, int32_t layer);
    void Perform() override;

    std::vector<int32_t> layers;
};

// Which layers were selected.
class UndoLayerSelection : public Undo {
public:
    UndoLayerSelection(CorvaneData* data, uint32_t commandId);
    void Perform() override;

    std::vector<int32_t> layers;
};

// Which curves were selected.
class UndoCurveSelection : public Undo {
public:
    UndoCurveSelection(CorvaneData* data, uint32_t commandId);
    void Perform() override;

    std::vector<uint32_t> curves;
};

// Curves dragged onto another layer: each goes back to the layer it came from, curves nested
// in it that were not moved stay on the target layer, and the selection comes back.
class UndoMoveToLayer : public UndoCurveSelection {
public:
    UndoMoveToLayer(CorvaneData* data, uint32_t commandId);
    // Notes, for the move onto layer target about to happen, each selected curve and the layer
    // it lies on (the layers in scope other than target). Called after the record was pushed.
    void Record(int32_t target);
    void Perform() override;

    int32_t target = -1;
    std::vector<uint32_t> movedCurves;
    std::vector<int32_t> sourceLayers;  // pairwise with movedCurves
};

// The point-edit mode and the selection as they were.
class UndoEditMode : public UndoCurveSelection {
public:
    UndoEditMode(CorvaneData* data, uint32_t commandId);
    void Perform() override;

    uint8_t editMode;
};
