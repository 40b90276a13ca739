#include "platform/files/CaseInsensitivePath.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool EntryExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The entry of folder whose name matches name without regard to case; empty when none.
fs::path FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    std::string best;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string candidate = entries->path().filename().string();
        if (EqualIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) {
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
    if (EntryExists(path)) {
        return path;
    }
    fs::path found = path.root_path();
    for (const fs::path& component : path.relative_path()) {
        const std::string name = component.string();
        fs::path exact = found / component;
        if (name.empty() || name == "." || name == ".." || EntryExists(exact)) {
            found = std::move(exact);
            continue;
        }
        found = FindEntry(found, name);
        if (found.empty()) {
            return {};
        }
    }
    return EntryExists(found) ? found : fs::path();
}
