#pragma once

// The pointer locator: a pen on the head that the operator centres over the mark by hand. Its
// "live view" is the pointer pen itself: while the mark dialog is open the pointer pen is
// selected (and lowered when so configured), afterwards selected again and raised. It never
// finds anything by itself: wherever the operator left the head is the mark.
#include "production/core/Locator.h"

class ManualLocator : public Locator {
public:
    // Always open.
    ManualLocator();

    int32_t GetKind() const override { return kKindPointer; }
    // 400 x 400, so that conversions that need an image size have one.
    void GetImageSize(int32_t& width, int32_t& height) const override;
    // Selects the pointer pen (and lowers it with use pen down), then records the window;
    // false when the pen commands did not go out.
    bool BeginDirectVideo(CWnd* window, const CRect* rect) override;
    // Selects the pointer pen again (and raises it), then forgets the window.
    bool EndDirectVideo() override;
    // Found at the centre; width and height 0.
    FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height, bool draw,
                            int32_t mode) override;

private:
    bool SendPointerPen(const char* logName, bool lower);
};
