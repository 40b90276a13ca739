/*
 * Picks the grabber by a case-sensitive prefix and cuts that prefix off: "sim:/tmp/cam" gives the
 * socket path "/tmp/cam", while "/dev/video0" is passed on whole.
 */
#include <string_view>

#include "platform/camera/FrameGrabber.h"
#include "platform/camera/SimulatedCameraProtocol.h"
#include "platform/camera/SimulatedGrabber.h"
#include "platform/camera/V4l2Grabber.h"

std::unique_ptr<FrameGrabber> CreateFrameGrabber(const std::string& deviceValue) {
    const std::string_view prefix = kSimulatedCameraPrefix;
    if (deviceValue.starts_with(prefix)) {
        return std::make_unique<SimulatedGrabber>(deviceValue.substr(prefix.size()));
    }
    return std::make_unique<V4l2Grabber>(deviceValue);
}
