// The transformations of the selected curves: Mirror, Rotate and Move, each on the parameters
// last used (section Edit of the settings), through its dialog when interactive.
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/core/Messages.h"
#include "common/core/PersistentInt.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Mirror.h"
#include "editor/document/Move.h"
#include "editor/document/Rotate.h"
#include "editor/document/SelectionTransforms.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoRecords.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// The three commands share this section, so each setting name carries its command's name as a
// prefix.
constexpr const char* kSection = "Edit";

// Records the transformation when it comes from the user, then applies it. A result beyond the
// coordinate range would be pressed against its edge, flattening the curves there: it is
// refused and the job stays as it was.
bool ApplyTransform(CorvaneData& job, bool interactive, uint32_t commandId, const GMatrix& matrix) {
    if (!job.SelectionFitsAfter(matrix)) {
        if (interactive) {
            MessageBoxId(0, kStrTransformBeyondRange);
        }
        return false;
    }
    if (interactive) {
        // The record holds the matrix and is added before the curves change; a refused
        // transformation never gets this far and leaves no undo entry.
        AddUndo(std::make_unique<UndoTransform>(&job, commandId, matrix));
    }
    job.TransformSelection(&matrix, true);
    return true;
}

// The bounds are those of int32, compared as doubles, which hold both exactly. 2147483647.5 is
// already refused, as are NaN and the infinities.
bool WithinCoordinates(double value) {
    return std::isfinite(value) && value >= -2147483648.0 && value <= 2147483647.0;
}

}  // namespace

// Tests only the corners of the selection's outside rectangle: an affine matrix turns the
// rectangle into a parallelogram, whose extremes lie at its corners, so whatever is inside stays
// in range when they do.
bool CorvaneData::SelectionFitsAfter(const GMatrix& matrix) const {
    GRect rect;
    layers.GetOutsideRect(&rect, true, true, this);
    // An empty rectangle has no extent to test and counts as fitting.
    if (rect.IsEmpty()) {
        return true;
    }
    for (const GIntPoint corner :
         {GIntPoint(rect.left, rect.bottom), GIntPoint(rect.left, rect.top),
          GIntPoint(rect.right, rect.bottom), GIntPoint(rect.right, rect.top)}) {
        const GVector moved = matrix.Transform(corner);
        if (!WithinCoordinates(moved.x) || !WithinCoordinates(moved.y)) {
            return false;
        }
    }
    return true;
}

// Starts from the stored parameters; without interaction they are used as they stand, with no
// dialog, undo record or message. Returns false when the dialog is cancelled or the result would
// leave the coordinate range.
bool CorvaneData::Mirror(bool interactive) {
    PersistentInt direction(0, "MirrorDirection", kSection);
    PersistentInt center(0, "MirrorCenter", kSection);
    ::Mirror dialog(this);
    dialog.m_direction = direction.GetValue();
    // The dialog's initial centre is a lower limit for the stored one: if the dialog starts at 1,
    // a stored 0 becomes 1, while a stored 2 stays 2.
    dialog.m_center = std::max(dialog.m_center, center.GetValue());
    if (interactive && dialog.DoModal() != IDOK) {
        return false;
    }
    // Stored before the range check in ApplyTransform, so a refused transformation still leaves
    // its parameters for the next call.
    direction.SetValue(dialog.m_direction);
    center.SetValue(dialog.m_center);
    const GIntPoint c = TransformCenterPoint(TransformCenterRect(*this, dialog.m_center));
    return ApplyTransform(*this, interactive, kCmdMirror, MirrorAbout(c, dialog.m_direction));
}

bool CorvaneData::Rotate(bool interactive) {
    PersistentInt angle(0, "RotateAngle", kSection);
    PersistentInt counterClockwise(0, "RotateCCw", kSection);
    PersistentInt center(0, "RotateCenter", kSection);
    ::Rotate dialog(this);
    // The setting is an integer in thousandths of a degree: 22500 becomes 22.5, and is multiplied
    // by 1000 again when stored.
    dialog.m_angle = angle.GetValue() * 0.001;
    dialog.m_direction = counterClockwise.GetValue();
    dialog.m_center = std::max(dialog.m_center, center.GetValue());
    if (interactive && dialog.DoModal() != IDOK) {
        return false;
    }
    // Thousandths of a degree, the fraction dropped.
    angle.SetValue(RoundHalfAwayClamped(std::trunc(dialog.m_angle * 1000.0)));
    counterClockwise.SetValue(dialog.m_direction);
    center.SetValue(dialog.m_center);
    // The centre is worked out after the dialog closes, since the choice made there decides which
    // rectangle it comes from.
    const GIntPoint c = TransformCenterPoint(TransformCenterRect(*this, dialog.m_center));
    return ApplyTransform(*this, interactive, kCmdRotate,
                          RotationAbout(c, dialog.m_angle, dialog.m_direction == 1));
}

bool CorvaneData::Move(bool interactive) {
    PersistentInt x(0, "MoveX", kSection);
    PersistentInt y(0, "MoveY", kSection);
    ::Move dialog;
    dialog.m_x = x.GetValue();
    dialog.m_y = y.GetValue();
    if (interactive && dialog.DoModal() != IDOK) {
        return false;
    }
    x.SetValue(dialog.m_x);
    y.SetValue(dialog.m_y);
    GMatrix matrix;
    // A translation needs no centre, so the two offsets alone make the matrix.
    matrix.SetTranslation(dialog.m_x, dialog.m_y);
    return ApplyTransform(*this, interactive, kCmdMove, matrix);
}
