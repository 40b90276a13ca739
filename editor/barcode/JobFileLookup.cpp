#include "editor/barcode/JobFileLookup.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "common/core/TextCompare.h"
#include "editor/barcode/BarcodeDecoder.h"
#include "platform/files/CaseInsensitivePath.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJobSuffix = ".ai";

// Whether the text can only name an entry of its folder.
bool IsEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool IsJobFileName(std::string_view name, std::string_view jobCode) {
    return name.size() >= jobCode.size() + 1 + kJobSuffix.size() &&
           StartsWithIgnoringCase(name, jobCode) && name[jobCode.size()] == ' ' &&
           EndsWithIgnoringCase(name, kJobSuffix);
}

// Whether path, with every symbolic link resolved, lies in the tree whose resolved root is
// root.
bool IsInTree(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (error) {
        return false;
    }
    return std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first ==
           root.end();
}

}  // namespace

fs::path FindJobFile(const fs::path& aiPath, std::string_view code) {
    if (code.size() < kJobNameLength) {
        return {};
    }
    const std::string_view folderName = code.substr(0, kJobFolderLength);
    const std::string_view jobCode = code.substr(0, kJobNameLength);
    if (!IsEntryName(folderName) || !IsEntryName(jobCode)) {
        return {};
    }
    std::error_code error;
    if (aiPath.empty() || !fs::is_directory(aiPath, error)) {
        return {};
    }
    // The root is taken as it is spelled; only the folder's own name may differ in case. A
    // symbolic link may lead elsewhere in the tree, never out of it.
    const fs::path root = fs::canonical(aiPath, error);
    const fs::path folder = FindPathIgnoringCase(aiPath / std::string(folderName), error);
    if (error || folder.empty() || !fs::is_directory(folder, error) || !IsInTree(root, folder)) {
        return {};
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (IsJobFileName(name, jobCode)) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return {};
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path candidate = folder / name;
        if (fs::is_regular_file(candidate, error) && IsInTree(root, candidate)) {
            return candidate;
        }
    }
    return {};
}
