// The shape command.
#include <algorithm>
#include <memory>

#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/ShapeDlg.h"
#include "editor/document/UndoArchive.h"
#include "resources/editor/EditorIds.h"

// Only arguments that carry a value replace the dialog's own defaults: an empty layerName, a
// negative kind or a null rect leaves them.
void CorvaneData::InsertShape(bool interactive, const std::string& layerName, int32_t kind,
                              const GRect* rect) {
    ShapeDlg dialog(this);
    if (!layerName.empty()) {
        dialog.layerName = layerName;
    }
    if (kind >= 0) {
        dialog.shape = kind;
    }
    if (rect != nullptr) {
        // Subtracts in 64 bits, because two int32 edges can lie further apart than int32 holds:
        // from -2000000000 to 2000000000 gives 4000000000, clamped to 2147483647.
        auto extent = [](int32_t from, int32_t to) { return ClampToInt32(int64_t{to} - from); };
        dialog.posX = rect->left;
        dialog.posY = rect->bottom;
        dialog.width = extent(rect->left, rect->right);
        dialog.height = extent(rect->bottom, rect->top);
    }
    if (interactive) {
        if (dialog.DoModal() != IDOK) {
            return;
        }
        // Recorded after OK, so that cancelling leaves no undo entry.
        AddUndo(std::make_unique<UndoAll>(this, editor_ids::kCmdShape));
    }
    dialog.CreateShapeCurve();
    FinishWithHint(GrowWorkArea());
}
