/*
 * Holds the one settings path shared by the whole process and offers single reads and writes on
 * top of it. The path is put together from two names when first asked for and then kept, until a
 * setter clears or replaces it. The one-shot functions build a temporary setting whose destructor
 * does any writing.
 */
#include "common/core/RegistrySettings.h"

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"

namespace {

struct SettingsKey {
    std::string registryKey = "Pendrax";
    std::string profileName = "Velto";
    std::string path;  // empty until the first access
};

// A local static is built at the first call, so settings can be used even while other static
// objects are being initialised.
SettingsKey& settingsKey() {
    static SettingsKey key;
    return key;
}

}  // namespace

void SetRegistryKey(const std::string& registryKey) {
    settingsKey().registryKey = registryKey;
    // This also drops a path given to SetSettingsKeyPath, so call that one last.
    settingsKey().path.clear();
}

void SetProfileName(const std::string& profileName) {
    settingsKey().profileName = profileName;
    settingsKey().path.clear();
}

void SetSettingsKeyPath(const std::string& path) {
    // An empty path makes the next access build it from the two names again.
    settingsKey().path = path;
}

const std::string& GetSettingsKeyPath() {
    SettingsKey& key = settingsKey();
    if (key.path.empty()) {
        key.path = "SoftWare\\" + key.registryKey + "\\" + key.profileName;
    }
    return key.path;
}

int32_t ReadRegistryInt(int32_t defaultValue, const std::string& valueName,
                        const std::string& section) {
    PersistentInt setting(defaultValue, valueName, section);
    // The result is taken before the destructor runs, which stores the default if nothing could be
    // read.
    return setting.GetValue();
}

std::string ReadRegistryString(const std::string& defaultValue, const std::string& valueName,
                               const std::string& section) {
    PersistentString setting(defaultValue, valueName, section);
    return setting.GetValue();
}

void WriteRegistryInt(int32_t value, const std::string& valueName, const std::string& section) {
    // Never loaded, so its destruction stores the value.
    PersistentInt setting(value, valueName, section);
}

void WriteRegistryString(const std::string& value, const std::string& valueName,
                         const std::string& section) {
    PersistentString setting(value, valueName, section);
    setting.SetValue(value, false);
}
