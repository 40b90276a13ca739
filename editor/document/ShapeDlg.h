#pragma once

// The "Insert Shape" dialog and the shapes it builds: a layer (chosen or typed), the lower-left
// corner and size of the shape's rectangle, and its kind. The values are remembered (section
// Shape) on OK; CreateShapeCurve then builds the shape into the job.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;
class GCurve;

class ShapeDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgShape;
    static constexpr const char* kSection = "Shape";
    // The kinds CreateShapeCurve builds; any other value gives an ellipse. The dialog offers the
    // first three.
    enum Kind : int32_t {
        kEllipse = 0,
        kRectangle = 1,
        kTriangle = 2,
        kLine = 3,
        kThreeQuarterCircle = 4
    };

    // Reads the remembered position, size and kind.
    explicit ShapeDlg(CorvaneData* job, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Builds the shape into the target layer ("Shape" when the name is empty), appended at the
    // end of the list when no layer has that name.
    void CreateShapeCurve();

    std::string layerName;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t width = 10000;
    int32_t height = 10000;
    int32_t shape = kEllipse;

private:
    CorvaneData* job_;
};

// The closed curve of a shape in the rectangle with lower-left corner (x, y), width w and
// height h (open for a line); none for a three-quarter circle too small to make.
GCurve* MakeShapeCurve(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h);
