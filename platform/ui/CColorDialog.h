#pragma once

// CColorDialog: the colour chooser, opened on a colour. Colours are 0x00BBGGRR values, as the
// programs store them.
#include <cstdint>

#include "platform/ui/Constants.h"

class CWnd;

class CColorDialog {
public:
    explicit CColorDialog(uint32_t initialColor = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;

    // IDOK when a colour was chosen, IDCANCEL when cancelled or when no host can show it.
    virtual int32_t DoModal();
    // The chosen colour after IDOK; the initial colour otherwise.
    uint32_t GetColor() const { return m_color; }
    void SetCurrentColor(uint32_t color) { m_color = color; }

protected:
    // Asks the host to place the chooser beside its owner's window (see ui::ColorDialogRequest).
    void PlaceByOwner(int32_t topOffset, int32_t rightOffset);

private:
    uint32_t m_color;
    CWnd* m_parent;
    bool m_placeByOwner = false;
    int32_t m_ownerTopOffset = 0;
    int32_t m_ownerRightOffset = 0;
};
