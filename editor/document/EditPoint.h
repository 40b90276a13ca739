#pragma once

// The "Point" dialog: the position and type of one curve point. While it is open, SHIFT with
// an arrow key moves the point one view pixel at a time along one axis, from the values the
// fields show, straight in the curve; Cancel puts the point back as it was.
#include <cstdint>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CDocument;

// What the point dialog needs of the drawing view it was opened from: its mapping back from
// view pixels to the job, its scroll position and its document. The drawing view provides it.
class PointEditingView {
public:
    // View pixels (the whole scrollable area, y downward) to job micrometres (y up).
    virtual const GMatrix& ViewToWorldMatrix() const = 0;
    // View pixels minus client pixels.
    virtual CPoint ScrollPosition() const = 0;
    // The document whose views repaint the moved point; none: nothing to repaint.
    virtual CDocument* PointDocument() const = 0;

protected:
    ~PointEditingView() = default;
};

class EditPoint : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgEditPoint;
    // Half the side of the square of view pixels repainted round a moved point.
    static constexpr int32_t kRepaintReach = 5;

    // Keeps the point and a copy of it; the caller sets x, y and type from the point before
    // showing the dialog.
    EditPoint(PointEditingView* view, GPoint* point, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateKeyDown(uint32_t virtualKey) override;

    // The shown position (micrometres) and point type; after OK, what the user chose.
    int32_t x = 0;
    int32_t y = 0;
    int32_t type = 0;

private:
    void MovePoint(int32_t dx, int32_t dy);
    void RepaintAroundPoint();

    PointEditingView* view_;
    GPoint* point_;
    GPoint saved_;
};
