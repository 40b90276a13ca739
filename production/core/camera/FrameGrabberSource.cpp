#include "production/core/camera/FrameGrabberSource.h"

#include <utility>

#include "platform/camera/FrameGrabber.h"

namespace {

FrameGrabberFactory& Source() {
    static FrameGrabberFactory source;
    return source;
}

}  // namespace

FrameGrabberFactory SetFrameGrabberFactory(FrameGrabberFactory factory) {
    return std::exchange(Source(), std::move(factory));
}

std::unique_ptr<FrameGrabber> MakeFrameGrabber() {
    return Source() ? Source()() : nullptr;
}
