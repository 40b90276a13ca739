#pragma once

// The private surroundings of a fuzz process: a scratch folder of its own (below TMPDIR) that
// holds the settings store, HOME, the XDG folders and any file a target writes, so that no
// input ever touches the user's settings or files. Removed when the process ends normally.
#include <filesystem>
#include <string>

namespace fuzz {

// Sets the environment up on the first call; the scratch folder.
const std::filesystem::path& ScratchFolder();

// Writes bytes to a file below the scratch folder and returns its path.
std::filesystem::path WriteScratchFile(const std::filesystem::path& relative,
                                       const std::string& bytes);

}  // namespace fuzz
