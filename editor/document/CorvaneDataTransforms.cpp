// The transformations of the selected curves: Mirror, Rotate and Move, each on the parameters
// last used (section Edit of the settings), through its dialog when interactive.
#include <algorithm>
#include <cmath>
#include <memory>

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

constexpr const char* kSection = "Edit";

// Records the transformation when it comes from the user, then applies it.
void ApplyTransform(CorvaneData& job, bool interactive, uint32_t commandId, const GMatrix& matrix) {
    if (interactive) {
        AddUndo(std::make_unique<UndoTransform>(&job, commandId, matrix));
    }
    job.TransformSelection(&matrix, true);
}

}  // namespace

void CorvaneData::Mirror(bool interactive) {
    PersistentInt direction(0, "MirrorDirection", kSection);
    PersistentInt center(0, "MirrorCenter", kSection);
    ::Mirror dialog(this);
    dialog.m_direction = direction.GetValue();
    dialog.m_center = std::max(dialog.m_center, center.GetValue());
    if (interactive && dialog.DoModal() != IDOK) {
        return;
    }
    direction.SetValue(dialog.m_direction);
    center.SetValue(dialog.m_center);
    const GIntPoint c = TransformCenterPoint(TransformCenterRect(*this, dialog.m_center));
    ApplyTransform(*this, interactive, kCmdMirror, MirrorAbout(c, dialog.m_direction));
}

void CorvaneData::Rotate(bool interactive) {
    PersistentInt angle(0, "RotateAngle", kSection);
    PersistentInt counterClockwise(0, "RotateCCw", kSection);
    PersistentInt center(0, "RotateCenter", kSection);
    ::Rotate dialog(this);
    dialog.m_angle = angle.GetValue() * 0.001;
    dialog.m_direction = counterClockwise.GetValue();
    dialog.m_center = std::max(dialog.m_center, center.GetValue());
    if (interactive && dialog.DoModal() != IDOK) {
        return;
    }
    // Thousandths of a degree, the fraction dropped.
    angle.SetValue(RoundHalfAwayClamped(std::trunc(dialog.m_angle * 1000.0)));
    counterClockwise.SetValue(dialog.m_direction);
    center.SetValue(dialog.m_center);
    const GIntPoint c = TransformCenterPoint(TransformCenterRect(*this, dialog.m_center));
    ApplyTransform(*this, interactive, kCmdRotate,
                   RotationAbout(c, dialog.m_angle, dialog.m_direction == 1));
}

void CorvaneData::Move(bool interactive) {
    PersistentInt x(0, "MoveX", kSection);
    PersistentInt y(0, "MoveY", kSection);
    ::Move dialog;
    dialog.m_x = x.GetValue();
    dialog.m_y = y.GetValue();
    if (interactive && dialog.DoModal() != IDOK) {
        return;
    }
    x.SetValue(dialog.m_x);
    y.SetValue(dialog.m_y);
    GMatrix matrix;
    matrix.SetTranslation(dialog.m_x, dialog.m_y);
    ApplyTransform(*this, interactive, kCmdMove, matrix);
}
