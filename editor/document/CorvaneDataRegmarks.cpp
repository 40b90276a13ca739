// The Add Regmark Layer command.
#include <memory>

#include "common/plotter/Tool.h"
#include "editor/document/AddRegmarkLayerDlg.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "resources/editor/EditorIds.h"

void CorvaneData::AddRegmarkLayer() {
    // Without any curve there is no enclosing rectangle to place marks around, so the command ends
    // before the dialog.
    if (layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr) == 0) {
        return;
    }
    AddRegmarkLayerDlg dialog;
    dialog.enclosingRect = layers.GetOutsideRect(nullptr, false, false, nullptr);
    dialog.workArea = workArea;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Named variables because AddUniqueLayer takes these values by address.
    const int32_t noLineType = 0;
    const int32_t noFlags = 0;
    const int32_t index = layers.AddUniqueLayer(dialog.name, &dialog.color, &noLineType, &noFlags);
    Layer& layer = *layers[index];
    layer.Tool = CameraToolName();
    // Needs the index, so it follows the adding. The circles below go into the new layer and get
    // no record of their own.
    AddUndo(std::make_unique<UndoAddLayer>(this, editor_ids::kCmdAddRegmarkLayer, index));
    for (int32_t corner = 0; corner < 4; ++corner) {
        // Corners left out in the dialog get no mark; with all four left out, the layer stays
        // empty.
        if (dialog.add[corner] != 0) {
            layer.AddCircle(dialog.x[corner], dialog.y[corner], dialog.size);
        }
    }
    // The marks may lie outside the work area; the views repaint either way.
    GrowWorkArea();
    FinishWithHint(view_hints::kChanged);
}
