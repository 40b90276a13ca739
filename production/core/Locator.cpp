/*
 * Keeps the state that the locator kinds share; these base operations only store values and touch
 * no device, so the ones that report a result always report success.
 */
#include "production/core/Locator.h"

// The window, link and statistics are borrowed pointers, so none of them is deleted here.
Locator::~Locator() {
    viewWindow_ = nullptr;
    open_ = false;
}

bool Locator::BeginDirectVideo(CWnd* window, const CRect* /*rect*/) {
    viewWindow_ = window;
    return true;
}

bool Locator::EndDirectVideo() {
    viewWindow_ = nullptr;
    return true;
}

bool Locator::Open() {
    open_ = true;
    return true;
}

bool Locator::Close() {
    open_ = false;
    return true;
}

// Nothing is sent here; a later call replaces all four values together.
void Locator::Attach(GSerialPort* link, Statistic* statistics, int32_t pointerPen,
                     bool usePenDown) {
    link_ = link;
    statistics_ = statistics;
    pointerPen_ = pointerPen;
    usePenDown_ = usePenDown;
}
