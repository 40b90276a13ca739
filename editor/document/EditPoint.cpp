#include "editor/document/EditPoint.h"

#include <cstddef>

#include "common/dialogs/LengthField.h"
#include "common/geometry/Rounding.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UiHost.h"

using namespace editor_ids;

namespace {

struct TypeEntry {
    const char* name;
    int32_t type;
};

// The point types the user may give a point, in the list's order.
constexpr TypeEntry kTypes[] = {
    {"Corner", kPointCorner},     {"Arc", kPointArc}, {"Bezier", kPointBezier},
    {"TrueType", kPointTrueType}, {"Bow", kPointBow}, {"Tangent", kPointTangent},
};

}  // namespace

EditPoint::EditPoint(PointEditingView* view, GPoint* point, CWnd* parent)
    : CDialog(IDD, parent),
      view_(view),
      point_(point),
      saved_(point != nullptr ? *point : GPoint()) {}

bool EditPoint::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlEditPointType));
    list->ResetContent();
    for (const TypeEntry& entry : kTypes) {
        const int32_t index = list->AddString(entry.name);
        list->SetItemData(index, static_cast<uintptr_t>(entry.type));
    }
    int32_t shown = 0;  // "Corner" for a type the list does not hold
    for (int32_t index = 0; index < list->GetCount(); ++index) {
        if (list->GetItemData(index) == static_cast<uintptr_t>(type)) {
            shown = index;
            break;
        }
    }
    list->SetCurSel(shown);
    return result;
}

void EditPoint::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Length(dx, kCtlEditPointX, x);
    DDX_Length(dx, kCtlEditPointY, y);
}

void EditPoint::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    const auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlEditPointType));
    const int32_t index = list->GetCurSel();
    if (index >= 0) {
        type = static_cast<int32_t>(list->GetItemData(index));
    }
    EndDialog(IDOK);
}

void EditPoint::OnCancel() {
    if (point_ != nullptr) {
        *point_ = saved_;
    }
    CDialog::OnCancel();
}

bool EditPoint::PreTranslateKeyDown(uint32_t virtualKey) {
    if (!ui::IsShiftDown()) {
        return false;
    }
    switch (virtualKey) {
        case VK_LEFT:
            MovePoint(-1, 0);
            return true;
        case VK_RIGHT:
            MovePoint(1, 0);
            return true;
        case VK_UP:
            MovePoint(0, -1);
            return true;
        case VK_DOWN:
            MovePoint(0, 1);
            return true;
        default:
            return false;
    }
}

void EditPoint::MovePoint(int32_t dx, int32_t dy) {
    if (view_ == nullptr || point_ == nullptr) {
        return;
    }
    // A field the user has left unreadable has been reported; the point stays where it is
    // until it reads again.
    if (!UpdateData(true)) {
        return;
    }
    // The nudge starts from the values shown (typed ones included), not from where the mouse
    // was: one view pixel along the one axis, the other value left as it is.
    const GMatrix& toWorld = view_->ViewToWorldMatrix();
    const GVector origin = toWorld.Transform(GIntPoint(0, 0));
    const GVector step = toWorld.Transform(GIntPoint(dx, dy));
    RepaintAroundPoint();
    if (dx != 0) {
        x = ClampToInt32(int64_t{x} + RoundHalfAwayClamped(step.x - origin.x));
    }
    if (dy != 0) {
        y = ClampToInt32(int64_t{y} + RoundHalfAwayClamped(step.y - origin.y));
    }
    point_->x = x;
    point_->y = y;
    UpdateData(false);
    RepaintAroundPoint();
}

void EditPoint::RepaintAroundPoint() {
    CDocument* document = view_->PointDocument();
    if (document == nullptr) {
        return;
    }
    // Where the point lies in view pixels now: through the inverse of the view's mapping.
    GMatrix toView = view_->ViewToWorldMatrix();
    if (!toView.Invert()) {
        return;
    }
    const GVector at = toView.Transform(GIntPoint(point_->x, point_->y));
    const CPoint scroll = view_->ScrollPosition();
    const int32_t left = RoundHalfAwayClamped(at.x - scroll.x);
    const int32_t top = RoundHalfAwayClamped(at.y - scroll.y);
    CRect rect(
        ClampToInt32(int64_t{left} - kRepaintReach), ClampToInt32(int64_t{top} - kRepaintReach),
        ClampToInt32(int64_t{left} + kRepaintReach), ClampToInt32(int64_t{top} + kRepaintReach));
    document->UpdateAllViews(nullptr, view_hints::kRepaintRect, &rect);
}
