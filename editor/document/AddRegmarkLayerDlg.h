#pragma once

// The "Add Regmark Layer" dialog: the name and colour of a new registration-mark layer, the
// marks' diameter and up to four marks, one near each corner. Positions are entered absolute
// or as distances from a corner of the work area or of the rectangle enclosing the drawing;
// after OK they are absolute. Every value is remembered (section AddRegmark) on OK.
#include <array>
#include <cstdint>
#include <string>

#include "common/geometry/GRect.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class AddRegmarkLayerDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgAddRegmarkLayer;
    static constexpr const char* kSection = "AddRegmark";
    enum Corner : int32_t { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };
    enum Mode : int32_t { kAbsolute = 0, kFromWorkArea = 1, kFromEnclosing = 2 };

    // Reads the remembered values (each missing one is stored with its default).
    explicit AddRegmarkLayerDlg(CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The positions of the marks converted between a mode's distances and absolute places.
    void ToAbsolute(int32_t mode);
    void FromAbsolute(int32_t mode);

    // Set by the caller before the dialog is shown.
    GRect enclosingRect;
    GRect workArea;

    std::string name;
    uint32_t color = 0;  // 0x00BBGGRR
    int32_t size = 6350;
    int32_t coordinates = kFromEnclosing;
    std::array<int32_t, 4> x{};
    std::array<int32_t, 4> y{};
    std::array<int32_t, 4> add{};

private:
    // The rectangle the mode measures from; none for absolute places.
    const GRect* ReferenceOf(int32_t mode) const;
    void EnableCorners();
    void OnColor();
    void OnAddChanged();
    void OnModeChanged();
};
