/*
 * Checks the settings store in two stages and turns the first failure into a message for the
 * operator. File-system tests on the calling thread catch a directory or a file without read and
 * write access; a registry read on a second thread then finds a locked, damaged or otherwise
 * failing store. The caller waits for that read to end, and onWaiting runs on the caller's thread.
 */
#include "common/core/SettingsStoreCheck.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <system_error>

#include "common/core/Messages.h"
#include "platform/registry/RegistryCodes.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/ErrorReport.h"
#include "resources/common/CommonIds.h"

namespace {

// How long the store may keep the programs waiting before they say why.
constexpr std::chrono::milliseconds kAnnounceAfter{500};

std::string Format(uint32_t messageId, const std::string& first, const std::string& second = {}) {
    const std::string format = LoadResString(messageId);
    const int length = std::snprintf(nullptr, 0, format.c_str(), first.c_str(), second.c_str());
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        // The first pass only measured the length; the extra byte here is the terminator, which
        // falls on the string's own final null.
        std::snprintf(text.data(), text.size() + 1, format.c_str(), first.c_str(), second.c_str());
    }
    return text;
}

std::string Unusable(const std::string& path, const std::string& cause) {
    return Format(common_ids::kStrSettingsStoreUnusable, path, cause);
}

// One read of the key tree: it opens the store, checks its version and takes a read lock.
int32_t ProbeStore() {
    RegistryKey key;
    const int32_t status = RegistryKey::Open(RegistryRoot::currentUser, "SoftWare", key);
    key.Close();
    // A missing key still proves that the store could be opened and read, so it counts as success.
    return status == RegistryStatus::fileNotFound ? RegistryStatus::success : status;
}

}  // namespace

std::string CheckSettingsStore(const std::function<void(const std::string&)>& onWaiting) {
    const std::string file = RegistryStore::DatabasePath();
    // The texts hold the path as the windows show it.
    const std::string path = ui::DisplayPath(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) {
        return Unusable(path, std::system_category().message(EISDIR));
    }
    // A file that does not exist skips this test and goes on to the probe.
    if (std::filesystem::exists(status) && ::access(file.c_str(), R_OK | W_OK) != 0) {
        return Unusable(path, std::system_category().message(errno));
    }
    // The probe needs its own thread so that the caller can notice the 500 ms passing while the
    // read is still blocked.
    std::future<int32_t> probe = std::async(std::launch::async, ProbeStore);
    if (probe.wait_for(kAnnounceAfter) == std::future_status::timeout && onWaiting) {
        onWaiting(Format(common_ids::kStrSettingsStoreWaiting, path,
                         std::to_string(RegistryStore::busyTimeoutMs / 1000)));
    }
    // get() blocks until the probe returns, so an announced wait ends here with the real status.
    switch (probe.get()) {
        case RegistryStatus::success:
            return {};
        case RegistryStatus::busy:
            return Unusable(path, LoadResString(common_ids::kStrSettingsStoreLocked));
        case RegistryStatus::badDatabase:
            return Unusable(path, LoadResString(common_ids::kStrSettingsStoreDamaged));
        case RegistryStatus::accessDenied:
            return Unusable(path, std::system_category().message(EACCES));
        default:
            return Unusable(path, std::system_category().message(EIO));
    }
}
