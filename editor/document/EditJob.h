#pragma once

// "Edit Job": the job's work area as its lower-left corner and its size. "Fit to data" proposes
// the rectangle around all curves. The dialog changes nothing itself: the work-area command
// fills it and takes the values back.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class EditJob : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgEditJob;

    // All four values 0; the caller fills them.
    explicit EditJob(const CorvaneData* job, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Reads the fields, then shows the rectangle around all curves of all layers (all zeros
    // for a job without curves).
    void OnFitToData();

    // Micrometres, y upward.
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;

private:
    const CorvaneData* job_;
};
