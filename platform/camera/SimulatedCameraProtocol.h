#pragma once

// The simulated camera's few words on its Unix socket. The grabber asks for one frame with
// "SNAP <width> <height>\n"; the camera answers "FRAME <width> <height>\n" followed by width x
// height grey bytes, row after row. A header line is never longer than kMaxHeaderBytes.
#include <cstddef>

inline constexpr const char* kSimulatedCameraPrefix = "sim:";
inline constexpr const char* kSnapRequest = "SNAP";
inline constexpr const char* kFrameReply = "FRAME";
inline constexpr size_t kMaxHeaderBytes = 64;
