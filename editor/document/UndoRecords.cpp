/*
 * Holds the undo steps that need no file: a constructor copies the old value or notes indices and
 * ids, and Perform writes them back. The data must therefore still be unchanged when a record is
 * made, except where a command adds details later, as with Record. Derived records do their own
 * part first and then call the base's Perform, which restores its part and updates the views.
 */
#include "editor/document/UndoRecords.h"

#include "editor/document/CorvaneData.h"
#include "editor/document/UndoMoveToLayerCallback.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/CDocument.h"

namespace {

void updateViews(CorvaneData* data) {
    if (data != nullptr && data->document != nullptr) {
        data->document->UpdateAllViews(nullptr, view_hints::kChanged, nullptr);
    }
}

}  // namespace

UndoLayerSequence::UndoLayerSequence(CorvaneData* data, uint32_t commandId, int32_t fromValue,
                                     int32_t toValue)
    : Undo(data, commandId), from(fromValue), to(toValue) {}

void UndoLayerSequence::Perform() {
    // The argument is evaluated first, so the layer is out of the list before it is inserted. For
    // a move from 1 to 3, A B C D became A C D B; detaching 3 and inserting at 1 gives A B C D
    // again.
    data->layers.InsertAt(from, data->layers.Detach(to));
    updateViews(data);
}

UndoCurveDirection::UndoCurveDirection(CorvaneData* data, uint32_t commandId)
    : Undo(data, commandId) {}

void UndoCurveDirection::Perform() {
    // No state is kept, because reversing twice gives the first direction; this relies on the same
    // curves and layers being selected as for the command.
    data->layers.InvertCurveDirection(true, true, data);
    updateViews(data);
}

UndoLayerColor::UndoLayerColor(CorvaneData* data, uint32_t commandId, int32_t layerValue,
                               uint32_t colorValue)
    : Undo(data, commandId), layer(layerValue), color(colorValue) {}

void UndoLayerColor::Perform() {
    data->layers.GetAt(layer)->Color = color;
    updateViews(data);
}

UndoWorkArea::UndoWorkArea(CorvaneData* data, uint32_t commandId)
    : Undo(data, commandId), workArea(data->workArea) {}

void UndoWorkArea::Perform() {
    data->workArea = workArea;
    updateViews(data);
}

UndoTransform::UndoTransform(CorvaneData* data, uint32_t commandId, const GMatrix& matrixValue)
    : UndoWorkArea(data, commandId), matrix(matrixValue) {}

void UndoTransform::Perform() {
    GMatrix inverse = matrix;
    // A matrix without an inverse moved every curve onto one line or point: nothing can
    // bring them back, and only the work area is restored.
    if (inverse.Invert()) {
        data->TransformSelection(&inverse, false);
    }
    UndoWorkArea::Perform();
}

UndoAddLayer::UndoAddLayer(CorvaneData* data, uint32_t commandId, int32_t layer)
    : Undo(data, commandId) {
    if (layer < 0) {
        return;
    }
    layers.push_back(layer);
    SetName(name + " \"" + data->layers.GetAt(layer)->Name + "\"");
}

void UndoAddLayer::Perform() {
    // Removing from the back keeps the remaining indices valid: with {2, 3}, taking 2 first would
    // shift the other new layer from 3 to 2.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        data->layers.RemoveAt(*it);
    }
    updateViews(data);
}

UndoLayerSelection::UndoLayerSelection(CorvaneData* data, uint32_t commandId)
    : Undo(data, commandId) {
    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        if (data->layers.GetAt(i)->Selected != 0) {
            layers.push_back(i);
        }
    }
}

void UndoLayerSelection::Perform() {
    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        data->layers.GetAt(i)->Selected = 0;
    }
    for (int32_t index : layers) {
        data->layers.GetAt(index)->Selected = 1;
    }
    updateViews(data);
}

UndoCurveSelection::UndoCurveSelection(CorvaneData* data, uint32_t commandId)
    : Undo(data, commandId), curves(data->GetSelectedCurveIds()) {}

void UndoCurveSelection::Perform() {
    data->DeselectAllCurves();
    data->SetSelectedCurveIds(curves);
    updateViews(data);
}

UndoMoveToLayer::UndoMoveToLayer(CorvaneData* data, uint32_t commandId)
    : UndoCurveSelection(data, commandId) {}

void UndoMoveToLayer::Record(int32_t targetLayer) {
    target = targetLayer;
    // Selected layers limit the scope; with none selected, all layers count. With target 1 and
    // only layer 2 selected, just layer 2 is walked; with none selected, every layer but 1 that
    // has curves is.
    const bool anySelected = data->layers.GetSelectedLayerCount() > 0;
    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        const Layer& layer = *data->layers.GetAt(i);
        if (i == target || (anySelected && layer.Selected == 0) || !layer.HasCurves()) {
            continue;
        }
        UndoMoveToLayerCallback recorder(i, data, false, &movedCurves, &sourceLayers);
        layer.CurveTree->RunThrough(recorder, true);
    }
}

void UndoMoveToLayer::Perform() {
    if (target >= 0 && target < data->layers.GetSize() && data->layers.GetAt(target)->HasCurves()) {
        Layer& layer = *data->layers.GetAt(target);
        UndoMoveToLayerCallback restorer(target, data, true, &movedCurves, &sourceLayers);
        layer.CurveTree->RunThrough(restorer, true);
        // Every curve went back: the layer has none, and so no tree.
        layer.DeleteTreeIfEmpty();
    }
    // Comes after the walk, because the restorer moves only curves that are selected now.
    UndoCurveSelection::Perform();
}

UndoEditMode::UndoEditMode(CorvaneData* data, uint32_t commandId)
    : UndoCurveSelection(data, commandId), editMode(data->editMode) {}

void UndoEditMode::Perform() {
    // Set before the base's Perform, so that the view update at its end already finds the restored
    // mode.
    data->editMode = editMode;
    UndoCurveSelection::Perform();
}
