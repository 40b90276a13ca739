#include "platform/files/CaseInsensitivePath.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool entryExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The entry of folder whose name matches name without regard to case; empty when none.
fs::path findEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    std::string best;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string candidate = entries->path().filename().string();
        if (equalIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) {
            best = std::move(candidate);
        }
    }
    return best.empty() ? fs::path() : folder / best;
}

}  // namespace

fs::path FindPathIgnoringCase(const fs::path& path) {
    if (path.empty()) {
        return {};
    }
    if (entryExists(path)) {
        return path;
    }
    fs::path found = path.root_path();
    for (const fs::path& component : path.relative_path()) {
        const std::string name = component.string();
        fs::path exact = found / component;
        if (name.empty() || name == "." || name == ".." || entryExists(exact)) {
            found = std::move(exact);
            continue;
        }
        found = findEntry(found, name);
        if (found.empty()) {
            return {};
        }
    }
    return entryExists(found) ? found : fs::path();
}
