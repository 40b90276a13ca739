#include "production/core/camera/FrameGrabberSource.h"

#include <utility>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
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
    if (Source()) {
        return Source()();
    }
    // The installation's camera: a Video4Linux2 device, or "sim:PATH" for the simulated one.
    return CreateFrameGrabber(ReadSetting(shared_settings::kCameraDevice));
}
