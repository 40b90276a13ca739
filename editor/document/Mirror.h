#pragma once

// "Mirror": the direction (up/down or left/right) and the centre of the mirroring of the
// selected curves: the centre of the selected curves, of all curves or of the work area.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

// The centre a mirroring or rotation starts from: all curves (1) when no curve of the selected
// layers is selected, else the selected curves (0).
int32_t DefaultTransformCenter(const CorvaneData* job);

class Mirror : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgMirror;

    // Direction 0; the centre by DefaultTransformCenter.
    explicit Mirror(const CorvaneData* job, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    int32_t m_direction = 0;  // 0 vertically (y mirrored), 1 horizontally (x mirrored)
    // 0 selected curves, 1 all curves, 2 work area; 3 (the origin, from scripts) is shown as 2.
    int32_t m_center = 0;
};

// Exchanges a centre choice: a value above 2 is shown as 2 (the work area).
void DDX_TransformCenter(CDataExchange* dx, int32_t controlId, int32_t& center);
