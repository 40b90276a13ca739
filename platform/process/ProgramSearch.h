#pragma once

// Finding an outside program the way a bare name is run: through the folders of PATH.
#include <filesystem>
#include <string>

// The path of the program that the bare name runs: the first folder of PATH (an empty entry
// is the current folder; no PATH at all searches nothing) holding an executable plain file of
// that name. Empty when there is none, or when name is empty or holds a slash.
std::filesystem::path FindProgramInPath(const std::string& name);
