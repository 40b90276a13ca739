#pragma once

// "Locator": how marks are located: the pointer pen and whether it is selected and lowered for
// locating, the circles of the camera offset measure and check, Z-axis positioning of the
// camera, and the offset of the edge sensor. The locator command fills and takes back the
// values; the pen number must lie within the current command language's pens.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class PlotterLanguage;

class LocatorDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgLocator;

    // Text empty, all values 0.
    explicit LocatorDlg(const PlotterLanguage* plotters, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // The Z-axis box: the values are read and shown again, the Z position field following it.
    void OnUseZAxis();

    std::string m_locatorText;  // the kind of locator, shown after "Locator:"
    int32_t m_pen = 0;
    bool m_useSelectPen = false;
    bool m_usePenDown = false;
    int32_t m_calibDiameter = 0;  // micrometres
    int32_t m_checkDiameter = 0;  // micrometres
    bool m_useZAxis = false;
    int32_t m_zPosition = 0;  // micrometres
    int32_t m_edgeX = 0;      // micrometres
    int32_t m_edgeY = 0;

private:
    const PlotterLanguage* plotters_;
};
