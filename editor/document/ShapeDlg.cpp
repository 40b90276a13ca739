/*
 * Builds simple shapes from a rectangle and inserts them into a layer of the job. The dialog
 * starts from the remembered values, and OnInitDialog lists the layers and preselects one. OnOK
 * reads the controls and remembers the values but leaves the job alone. CreateShapeCurve is the
 * separate step that finds or adds the layer, has MakeShapeCurve build the curve from the members
 * and adds it, so it has to run after a successful OK to use what was entered.
 */
#include "editor/document/ShapeDlg.h"

#include <algorithm>

#include "common/core/RegistrySettings.h"
#include "common/dialogs/LengthField.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/ThreeQuarterCircle.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace editor_ids;

namespace {

constexpr const char* kDefaultLayer = "Shape";
// The ellipse's control points: k from the axis points, K = 0.5 + k from the edge.
constexpr double kNear = 0.276133;
constexpr double kFar = 0.776133;

int32_t Sum(int64_t a, int64_t b) {
    // The 64-bit parameters let two 32-bit coordinates be added without overflow before the limit
    // is applied: 2147483647 + 1 gives 2147483647.
    return ClampToInt32(a + b);
}

int32_t Rounded(double value) {
    return RoundHalfAwayClamped(value);
}

void AddCorner(GCurve& curve, int32_t x, int32_t y) {
    curve.AddPoint(GPoint(x, y, kPointCorner, 0));
}

void AddControl(GCurve& curve, int32_t x, int32_t y) {
    curve.AddPoint(GPoint(x, y, kPointBezier, 0));
}

// Four Bezier quarters through the middles of the rectangle's edges, from the left one
// clockwise round to it again.
void AddEllipse(GCurve& curve, int32_t x, int32_t y, int32_t w, int32_t h) {
    const double X = x;
    const double Y = y;
    const double W = w;
    const double H = h;
    // Each quarter is a corner, two control points and the next corner. For x = y = 0 and w = h =
    // 10000 the first runs from (0, 5000) by (0, 7761) and (2239, 10000) to (5000, 10000).
    AddCorner(curve, x, Rounded(Y + 0.5 * H));
    AddControl(curve, x, Rounded(Y + kFar * H));
    AddControl(curve, Rounded(X + 0.5 * W - kNear * W), Sum(y, h));
    AddCorner(curve, Rounded(X + 0.5 * W), Sum(y, h));
    AddControl(curve, Rounded(X + kFar * W), Sum(y, h));
    AddControl(curve, Sum(x, w), Rounded(Y + kFar * H));
    AddCorner(curve, Sum(x, w), Rounded(Y + 0.5 * H));
    AddControl(curve, Sum(x, w), Rounded(Y + 0.5 * H - kNear * H));
    AddControl(curve, Rounded(X + kFar * W), y);
    AddCorner(curve, Rounded(X + 0.5 * W), y);
    AddControl(curve, Rounded(X + 0.5 * W - kNear * W), y);
    AddControl(curve, x, Rounded(Y + 0.5 * H - kNear * H));
    // Repeats the first point with the same expression, so rounding cannot leave a gap between the
    // end and the start.
    AddCorner(curve, x, Rounded(Y + 0.5 * H));
}

}  // namespace

GCurve* MakeShapeCurve(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Handled before the allocation below because the helper makes its own curve. The radius is
    // half the shorter side, so 10000 by 6000 gives 3000 about the rectangle's middle. No
    // clearance test is passed, so points out of range are limited rather than refused.
    if (kind == ShapeDlg::kThreeQuarterCircle) {
        return MakeThreeQuarterCircle(Sum(x, w / 2), Sum(y, h / 2), 0, std::min(w, h) / 2);
    }
    // Made closed, so the rectangle and triangle need not repeat their first corner; the line
    // opens the curve again afterwards.
    auto* curve = new GCurve(GCurve::kTypeTyped, true);
    switch (kind) {
        case ShapeDlg::kRectangle:
            AddCorner(*curve, x, y);
            AddCorner(*curve, x, Sum(y, h));
            AddCorner(*curve, Sum(x, w), Sum(y, h));
            AddCorner(*curve, Sum(x, w), y);
            break;
        case ShapeDlg::kTriangle:
            AddCorner(*curve, x, y);
            AddCorner(*curve, Sum(x, w / 2), Sum(y, h));
            AddCorner(*curve, Sum(x, w), y);
            break;
        case ShapeDlg::kLine:
            AddCorner(*curve, x, y);
            AddCorner(*curve, Sum(x, w), Sum(y, h));
            curve->SetClosed(false);
            break;
        default:
            AddEllipse(*curve, x, y, w, h);
            break;
    }
    return curve;
}

ShapeDlg::ShapeDlg(CorvaneData* job, CWnd* parent) : CDialog(IDD, parent), job_(job) {
    // The defaults count until a first OK has stored values: an ellipse of 10000 by 10000 at (0,
    // 0).
    posX = ReadRegistryInt(0, "PosX", kSection);
    posY = ReadRegistryInt(0, "PosY", kSection);
    height = ReadRegistryInt(10000, "Height", kSection);
    width = ReadRegistryInt(10000, "Width", kSection);
    shape = ReadRegistryInt(kEllipse, "Shape", kSection);
}

bool ShapeDlg::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlShapeLayer));
    list->ResetContent();
    int32_t chosen = -1;
    if (job_ != nullptr) {
        for (int32_t i = 0; i < job_->layers.GetSize(); ++i) {
            const Layer* layer = job_->layers[i];
            const int32_t index = list->AddString(layer->Name);
            list->SetItemData(index, static_cast<uintptr_t>(i));
            // The first selected layer in the job's order wins; chosen stays −1 when none is
            // selected.
            if (chosen < 0 && layer->Selected != 0) {
                chosen = i;
            }
        }
    }
    for (int32_t index = 0; index < list->GetCount(); ++index) {
        // Compares the stored layer index, not the list position, as the two may differ. With no
        // selected layer the first entry is taken at once, and an empty list gets no selection.
        if (chosen < 0 || list->GetItemData(index) == static_cast<uintptr_t>(chosen)) {
            list->SetCurSel(index);
            break;
        }
    }
    const std::pair<int32_t, int32_t> pictures[] = {{kCtlShapeCircle, kIconShapeCircle},
                                                    {kCtlShapeRectangle, kIconShapeRectangle},
                                                    {kCtlShapeTriangle, kIconShapeTriangle}};
    for (const auto& [button, icon] : pictures) {
        static_cast<CButton*>(GetDlgItem(button))->SetIcon(icon);
    }
    return result;
}

void ShapeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlShapeLayer, layerName);
    DDX_Length(dx, kCtlShapeX, posX);
    DDX_Length(dx, kCtlShapeY, posY);
    DDX_Length(dx, kCtlShapeWidth, width);
    DDX_Length(dx, kCtlShapeHeight, height);
    // The buttons count from 0 in the order of Kind, circle, rectangle, triangle, so the number
    // read can go straight to MakeShapeCurve.
    DDX_Radio(dx, kCtlShapeCircle, shape);
}

void ShapeDlg::OnOK() {
    // Leaves before anything is written, so the remembered values change only as a complete,
    // readable set.
    if (!UpdateData(true)) {
        return;
    }
    WriteRegistryInt(posX, "PosX", kSection);
    WriteRegistryInt(posY, "PosY", kSection);
    WriteRegistryInt(height, "Height", kSection);
    WriteRegistryInt(width, "Width", kSection);
    WriteRegistryInt(shape, "Shape", kSection);
    EndDialog(IDOK);
}

void ShapeDlg::CreateShapeCurve() {
    if (job_ == nullptr) {
        return;
    }
    const std::string name = layerName.empty() ? std::string(kDefaultLayer) : layerName;
    // GetLayer supplies a layer even for a new name, which is why the index is used below without
    // the test for a negative one that a plain search needs.
    const int32_t index = job_->layers.GetLayer(name, nullptr, nullptr, nullptr);
    GCurve* curve = MakeShapeCurve(shape, posX, posY, width, height);
    curve->Compact();
    job_->layers[index]->AddCurve(curve);
}
