#pragma once

// Sounds of the programs: WAV files that ship in the program folder, played by the system's
// "aplay" without waiting for them to end. A machine without "aplay" (or without the file)
// stays silent: a sound only ever accompanies what the window says.
#include <filesystem>

// Starts playing the file and returns at once; false when nothing plays (no such file, no
// "aplay").
bool PlaySoundAsync(const std::filesystem::path& wavFile);
