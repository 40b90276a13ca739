#pragma once

// The mark locator of a run, as far as the engine uses it. The pointer and camera locators
// come with their own issues; until then a run has no locator and plays jobs without mark
// compensation.
#include <cstdint>

class GSerialPort;
class Statistic;

class Locator {
public:
    virtual ~Locator() = default;
    // 1 the pointer locator, 2 the camera.
    virtual int32_t GetKind() const = 0;
    // The link it drives the head over, the statistics, and the pointer's pen and whether it
    // moves with the pen down.
    virtual void Attach(GSerialPort* link, Statistic* statistics, int32_t pointerPen,
                        bool pointerPenDown) = 0;
};
