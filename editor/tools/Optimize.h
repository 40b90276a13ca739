#pragma once

// "Optimize Curves": the smoothing tolerance, breaking long lines, where the results go, and
// sharp or rounded corners with their radius. Sharp and rounded corners exclude each other.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class Optimize : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgOptimize;

    explicit Optimize(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnSharpCorner();
    void OnRoundCorner();

    int32_t m_break = 0;
    int32_t m_tolerance = 0;  // micrometres
    int32_t m_result = -1;    // 0 replace the curves, 1 generate a new layer
    int32_t m_breakLength = 0;
    std::string m_layerName;
    int32_t m_sharpCorner = 0;
    int32_t m_roundCorner = 0;
    int32_t m_radius = 0;

private:
    void EnableFields();
    // Reads the fields, lets change adjust them, and shows them again.
    template <typename Change>
    void Reshow(Change change);
};
