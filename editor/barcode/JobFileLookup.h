#pragma once

// Finding the Illustrator file a job code names. The code is outside input choosing a file:
// its folder part is looked up only as a direct entry of the job folder and its file only as a
// direct entry of that folder, matched literally, so no code reaches outside the tree or acts
// as a pattern; a symbolic link in the tree counts only when it leads to a place in the tree.
#include <filesystem>
#include <string_view>

// The job file of a 14-character job code under aiPath: in aiPath's entry named by the code's
// first 6 characters, the file whose name is the code's first 10 characters, a blank, anything
// and ".AI" (letters in any case), the first such regular file in name order. Empty when the
// code cannot name a direct entry ("/" in it, or a folder part "." or ".."), aiPath is no
// folder, or nothing in the tree matches.
std::filesystem::path FindJobFile(const std::filesystem::path& aiPath, std::string_view code);
