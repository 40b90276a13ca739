#pragma once

// "Rotate": the angle in degrees (−360 to 360, shown with three decimals), the direction and
// the centre of the rotation of the selected curves (centre choices as for Mirror).
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class Rotate : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgRotate;

    // Angle 90.0, direction 0, the centre by DefaultTransformCenter.
    explicit Rotate(const CorvaneData* job, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    double m_angle = 90.0;    // degrees
    int32_t m_direction = 0;  // 0 clockwise, 1 counter-clockwise
    int32_t m_center = 0;     // as Mirror::m_center
};
