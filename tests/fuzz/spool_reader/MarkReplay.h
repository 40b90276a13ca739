#pragma once

// Plays the camera, mark, layer and curve records of a job through the mark-compensated
// callback.
#include <string_view>

void PlayThroughMarkCallback(std::string_view bytes);
