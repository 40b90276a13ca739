#pragma once

// Where the camera locator gets its frame grabber. The program connects the grabber backends
// here at start-up; tests put a fake behind it. Without a source the camera cannot be opened.
#include <functional>
#include <memory>

class FrameGrabber;

using FrameGrabberFactory = std::function<std::unique_ptr<FrameGrabber>()>;

// Replaces the source and returns the one it replaces.
FrameGrabberFactory SetFrameGrabberFactory(FrameGrabberFactory factory);
// A new grabber from the source, or none without one.
std::unique_ptr<FrameGrabber> MakeFrameGrabber();
