#pragma once

// "Move": the distance the selected curves are moved by.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class Move : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgMove;

    explicit Move(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    int32_t m_x = 0;  // micrometres
    int32_t m_y = 0;
};
