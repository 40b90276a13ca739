#pragma once

// "Glue Line": the glue layer, the glue lines' side, distance, angle gap and minimum size, and
// the weeding frame (distance, tabs, around all or the selected curves, partial with spikes).
// The glue-line command fills the values from its settings and takes them back after OK.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class GlueLineDialog : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgGlueLine;
    static constexpr int32_t kSmallestAngleGap = 10;
    static constexpr int32_t kLargestAngleGap = 90;

    explicit GlueLineDialog(CorvaneData* data, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "Depend on curve direction:", "Add Weeding frame:" or "Partial Frame:": the fields
    // that depend on them follow.
    void OnSwitch();

    std::string m_layerName;
    bool m_dependOnDirection = false;
    bool m_left = false;
    int32_t m_size = 0;
    int32_t m_angleGap = 0;  // degrees
    int32_t m_minSize = 0;
    bool m_weedingFrame = false;
    int32_t m_frameDistance = 0;
    int32_t m_fromSelected = -1;  // 0 all curves, 1 the selected curves
    int32_t m_tabSize = 0;
    int32_t m_tabDistance = 0;
    bool m_partialFrame = false;
    int32_t m_spikeWidth = 0;
    CorvaneData* m_data;

private:
    void EnableFields();
};
