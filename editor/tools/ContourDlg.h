#pragma once

// "Tool Compensation": the target layer, side and size of a contour. The contour command
// fills the values from its settings and takes them back after OK.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class ContourDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgContour;

    explicit ContourDlg(CorvaneData* data, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    std::string m_layerName;
    bool m_left = false;
    int32_t m_size = 0;  // micrometres
    CorvaneData* m_data;
};
