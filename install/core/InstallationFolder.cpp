#include "install/core/InstallationFolder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path without a trailing "/" (the root stays "/").
fs::path WithoutTrailingSlash(fs::path path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// Whether inner is outer or lies below it, component by component ("/media/x2" is not below
// "/media/x").
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) {
            continue;  // the empty last element of a path ending in "/"
        }
        if (i == inner.end() || *i != *o) {
            return false;
        }
    }
    return true;
}

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : WithoutTrailingSlash(resolved);
}

}  // namespace

InstallationFolderCheck CheckInstallationFolder(const std::string& recorded,
                                                const fs::path& mediumRoot, fs::path& folder) {
    folder.clear();
    if (recorded.empty()) {
        return InstallationFolderCheck::empty;
    }
    if (recorded[0] != '/') {
        return InstallationFolderCheck::notAbsolute;
    }
    const fs::path given = WithoutTrailingSlash(recorded);
    const fs::path root = WithoutTrailingSlash(mediumRoot);
    if (IsWithin(given, root) || IsWithin(Resolved(given), Resolved(root))) {
        return InstallationFolderCheck::insideMedium;
    }
    folder = given;
    return InstallationFolderCheck::accepted;
}
