#pragma once

// "Edit Options": the editor's system options: the unit of lengths, the unit assumed for
// imported drawings, the screen and production tolerances, the import clean-up steps and the
// switch that disables undo. Choosing the other unit switches the process-wide unit flag at
// once and shows the lengths again in it; the owner puts the flag back on Cancel.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class EditOptions : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgEditOptions;

    // The radio values start as none chosen (−1), everything else 0; the caller fills them.
    explicit EditOptions(CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The connect or reject box: its threshold field follows it.
    void OnThresholdSwitch();
    // A unit button: the fields are read, the unit flag follows the choice and the lengths
    // are shown again in it.
    void OnUnits();

    int32_t m_units = -1;        // 0 Inch, 1 mm
    int32_t m_importUnits = -1;  // 0 Inch, 1 mm
    int32_t m_screenTolerance = 0;
    int32_t m_productionTolerance = 0;  // micrometres
    bool m_connect = false;
    int32_t m_connectThreshold = 0;  // micrometres
    bool m_reject = false;
    int32_t m_rejectThreshold = 0;  // micrometres
    bool m_setDirection = false;
    int32_t m_direction = -1;  // 0 Clockwise, 1 Counter Clockwise
    bool m_invertInside = false;
    bool m_disableUndo = false;

private:
    void EnableThresholds();
};
