#pragma once

// Where the camera locator gets its frame grabber: the device of the installation's camera
// setting, unless a test puts a fake behind it.
#include <functional>
#include <memory>

class FrameGrabber;

using FrameGrabberFactory = std::function<std::unique_ptr<FrameGrabber>()>;

// Replaces the source and returns the one it replaces.
FrameGrabberFactory SetFrameGrabberFactory(FrameGrabberFactory factory);
// A new grabber from the source, else for the camera setting's device.
std::unique_ptr<FrameGrabber> MakeFrameGrabber();
