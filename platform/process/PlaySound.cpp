#include "platform/process/PlaySound.h"

#include <system_error>

#include "platform/process/ChildProcess.h"

bool PlaySoundAsync(const std::filesystem::path& wavFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(wavFile, error)) {
        return false;
    }
    ChildProcess player;
    if (!player.start({"aplay", "-q", wavFile.string()}, error)) {
        return false;
    }
    // The sound plays on while the program goes on; the player is reaped later.
    player.detach();
    return true;
}
