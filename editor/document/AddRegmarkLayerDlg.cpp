/*
 * Lets the user edit a layer's name, colour and mark size and four mark positions, carrying them
 * from the registry through the controls and back. The meaning of x and y depends on coordinates:
 * they are distances from a rectangle's edges or absolute places. A change of mode converts them
 * through absolute places, and OK stores them as entered before making them absolute. The caller
 * must have set workArea and enclosingRect by then, since the conversions read them.
 */
#include "editor/document/AddRegmarkLayerDlg.h"

#include <algorithm>

#include "common/core/RegistrySettings.h"
#include "common/dialogs/LengthField.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CMyColorDialog.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace editor_ids;

namespace {

constexpr int32_t kDefaultSize = 6350;
constexpr int32_t kDefaultDistance = 12700;
constexpr const char* kDefaultName = "RegMark";

// The stored names of a corner's values: "MarkTL" and "X", "Y" or "Add".
constexpr const char* kCornerKeys[4] = {"MarkTL", "MarkTR", "MarkBL", "MarkBR"};

bool IsLeft(int32_t corner) {
    return corner == AddRegmarkLayerDlg::kTopLeft || corner == AddRegmarkLayerDlg::kBottomLeft;
}

bool IsTop(int32_t corner) {
    return corner == AddRegmarkLayerDlg::kTopLeft || corner == AddRegmarkLayerDlg::kTopRight;
}

}  // namespace

AddRegmarkLayerDlg::AddRegmarkLayerDlg(CWnd* parent) : CDialog(IDD, parent) {
    color = static_cast<uint32_t>(ReadRegistryInt(0, "Color", kSection));
    size = ReadRegistryInt(kDefaultSize, "Size", kSection);
    name = ReadRegistryString(kDefaultName, "Name", kSection);
    coordinates = ReadRegistryInt(kFromEnclosing, "Coordinates", kSection);
    for (int32_t corner = 0; corner < 4; ++corner) {
        const std::string key = kCornerKeys[corner];
        x[corner] = ReadRegistryInt(kDefaultDistance, key + "X", kSection);
        y[corner] = ReadRegistryInt(-kDefaultDistance, key + "Y", kSection);
        add[corner] = ReadRegistryInt(1, key + "Add", kSection);
    }
    MapCommand(kCtlAddRegmarkLayerColor, [this] { OnColor(); });
    // The identifiers of the four check boxes must be consecutive and in the order of Corner, as
    // this sum and the one in DoDataExchange rely on it.
    for (int32_t corner = 0; corner < 4; ++corner) {
        MapCommand(kCtlAddRegmarkLayerTopLeftAdd + corner, [this] { OnAddChanged(); });
    }
    for (int32_t id : {kCtlAddRegmarkLayerAbsolute, kCtlAddRegmarkLayerFromWorkArea,
                       kCtlAddRegmarkLayerFromEnclosing}) {
        MapCommand(id, [this] { OnModeChanged(); });
    }
}

bool AddRegmarkLayerDlg::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    if (auto* button = static_cast<CButton*>(GetDlgItem(kCtlAddRegmarkLayerColor))) {
        button->SetIcon(kIconColor);
    }
    UpdateData(false);
    return result;
}

void AddRegmarkLayerDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlAddRegmarkLayerName, name);
    // The value exchanged is the position of the chosen button in its group, so the buttons must
    // stand in the order of Mode: absolute, work area, enclosing.
    DDX_Radio(dx, kCtlAddRegmarkLayerAbsolute, coordinates);
    for (int32_t corner = 0; corner < 4; ++corner) {
        // The X and Y fields alternate in the identifiers: corner 2 has its X at offset 4 and its
        // Y at offset 5.
        DDX_Length(dx, kCtlAddRegmarkLayerTopLeftX + 2 * corner, x[corner]);
        DDX_Length(dx, kCtlAddRegmarkLayerTopLeftX + 2 * corner + 1, y[corner]);
        DDX_Check(dx, kCtlAddRegmarkLayerTopLeftAdd + corner, add[corner]);
    }
    DDX_Length(dx, kCtlAddRegmarkLayerSize, size);
    // Runs only when the controls are being filled, which is why the handlers below finish with
    // UpdateData(false).
    if (!dx->m_bSaveAndValidate) {
        EnableCorners();
    }
}

// An unticked corner only has its fields greyed; its values are still converted and stored, so
// they return when it is ticked again.
void AddRegmarkLayerDlg::EnableCorners() {
    for (int32_t corner = 0; corner < 4; ++corner) {
        for (int32_t id : {kCtlAddRegmarkLayerTopLeftX + 2 * corner,
                           kCtlAddRegmarkLayerTopLeftX + 2 * corner + 1}) {
            if (CWnd* edit = GetDlgItem(id)) {
                edit->EnableWindow(add[corner] != 0);
            }
        }
    }
}

// The null result turns both conversions into no-ops, which is right for absolute places and also
// covers an unknown mode.
const GRect* AddRegmarkLayerDlg::ReferenceOf(int32_t mode) const {
    switch (mode) {
        case kFromWorkArea:
            return &workArea;
        case kFromEnclosing:
            return &enclosingRect;
        default:
            return nullptr;
    }
}

// With left 1000 and right 101000, a distance of 12700 gives x 13700 at a left corner and 88300 at
// a right one. The sums are made in 64 bits and clamped, so extreme input cannot overflow. Calling
// this twice would apply the rectangle twice.
void AddRegmarkLayerDlg::ToAbsolute(int32_t mode) {
    const GRect* r = ReferenceOf(mode);
    if (r == nullptr) {
        return;
    }
    for (int32_t corner = 0; corner < 4; ++corner) {
        x[corner] = IsLeft(corner) ? ClampToInt32(int64_t{r->left} + x[corner])
                                   : ClampToInt32(int64_t{r->right} - x[corner]);
        y[corner] = IsTop(corner) ? ClampToInt32(int64_t{r->top} - y[corner])
                                  : ClampToInt32(int64_t{r->bottom} + y[corner]);
    }
}

// Undoes ToAbsolute: with left 1000, the place 13700 becomes 12700 again. The right and top
// formulas look the same in both directions because subtracting from an edge is its own inverse.
// The round trip is exact unless a value was clamped.
void AddRegmarkLayerDlg::FromAbsolute(int32_t mode) {
    const GRect* r = ReferenceOf(mode);
    if (r == nullptr) {
        return;
    }
    for (int32_t corner = 0; corner < 4; ++corner) {
        x[corner] = IsLeft(corner) ? ClampToInt32(int64_t{x[corner]} - r->left)
                                   : ClampToInt32(int64_t{r->right} - x[corner]);
        y[corner] = IsTop(corner) ? ClampToInt32(int64_t{r->top} - y[corner])
                                  : ClampToInt32(int64_t{y[corner]} - r->bottom);
    }
}

void AddRegmarkLayerDlg::OnColor() {
    CMyColorDialog chooser(color, this);
    if (chooser.DoModal() == IDOK) {
        color = chooser.GetColor();
    }
}

// The first call brings the ticks into add, the second enables or greys the fields to match.
void AddRegmarkLayerDlg::OnAddChanged() {
    UpdateData(true);
    UpdateData(false);
}

void AddRegmarkLayerDlg::OnModeChanged() {
    // UpdateData overwrites coordinates with the newly chosen mode, while the fields still hold
    // values of the old one, so the old mode must be saved first.
    const int32_t oldMode = coordinates;
    // A field that does not read keeps its value; its message has been shown.
    UpdateData(true);
    const int32_t newMode = coordinates;
    // The marks stay where they are: with a work area left of 0 and an enclosing left of 20000, a
    // distance of 30000 becomes the place 30000, then the distance 10000.
    ToAbsolute(oldMode);
    FromAbsolute(newMode);
    UpdateData(false);
}

void AddRegmarkLayerDlg::OnOK() {
    // If a field does not read, the dialog stays open and nothing is stored.
    if (!UpdateData(true)) {
        return;
    }
    WriteRegistryInt(static_cast<int32_t>(color), "Color", kSection);
    WriteRegistryInt(size, "Size", kSection);
    WriteRegistryString(name, "Name", kSection);
    WriteRegistryInt(coordinates, "Coordinates", kSection);
    for (int32_t corner = 0; corner < 4; ++corner) {
        const std::string key = kCornerKeys[corner];
        WriteRegistryInt(x[corner], key + "X", kSection);
        WriteRegistryInt(y[corner], key + "Y", kSection);
        WriteRegistryInt(add[corner] != 0 ? 1 : 0, key + "Add", kSection);
    }
    // Must follow the writes: the registry keeps distances that fit the stored mode, and absolute
    // places would be taken for distances at the next opening. The member coordinates still names
    // the mode the user chose.
    ToAbsolute(coordinates);
    EndDialog(IDOK);
}
