#pragma once

// The production program's device for finding a printed registration mark under the cutting
// head: how far the centre of the mark in view lies from the centre of the view, and how large
// it is. The engine builds at most one per run (the pointer pen or the camera), hands it the
// link to the table when the link opens, and deletes it at the end; the mark dialog, the
// mark-compensated production and the camera modes use it only through these operations.
#include <cstdint>

#include "platform/ui/CDCTypes.h"

class CWnd;
class GSerialPort;
class Statistic;

// What FindMark came to.
enum class FindMarkResult : int32_t {
    kFound = 0,
    kImageError = 1,   // the image could not be read
    kOutOfMemory = 2,  // no room for the image
    kNotFound = 3,     // no mark in view
};

class Locator {
public:
    // Kinds, used as levels: kind 1 or more can locate, kind 2 or more has a camera image.
    static constexpr int32_t kKindNone = 0;
    static constexpr int32_t kKindPointer = 1;
    static constexpr int32_t kKindCamera = 2;

    Locator() = default;
    // Forgets the view window and is no longer open.
    virtual ~Locator();
    Locator(const Locator&) = delete;
    Locator& operator=(const Locator&) = delete;

    virtual int32_t GetKind() const { return kKindNone; }
    // The image size in pixels.
    virtual void GetImageSize(int32_t& width, int32_t& height) const = 0;
    // The live view goes into window (over rect, or all of it); the base records the window.
    virtual bool BeginDirectVideo(CWnd* window, const CRect* rect);
    // The live view ends; the base forgets the window.
    virtual bool EndDirectVideo();
    // The offset of the mark centre from the image centre in pixels (x to the right, y
    // downward) and, when found and asked for, its width and height. draw and mode ask a
    // camera for an annotated copy of its image.
    virtual FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height,
                                    bool draw, int32_t mode) = 0;
    virtual bool Open();
    virtual bool Close();

    bool IsOpen() const { return open_; }
    CWnd* GetViewWindow() const { return viewWindow_; }
    // The link it drives the head over, the statistics every send counts for, the pointer's
    // pen and whether the pointer is lowered while selected. Without a link nothing is sent.
    void Attach(GSerialPort* link, Statistic* statistics, int32_t pointerPen, bool usePenDown);
    GSerialPort* GetLink() const { return link_; }
    int32_t GetPointerPen() const { return pointerPen_; }
    bool GetUsePenDown() const { return usePenDown_; }

protected:
    bool open_ = false;
    CWnd* viewWindow_ = nullptr;
    GSerialPort* link_ = nullptr;
    Statistic* statistics_ = nullptr;
    int32_t pointerPen_ = 1;
    bool usePenDown_ = false;
};
