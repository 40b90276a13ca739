/*
 * Keeps one scratch folder per process for the converters' output. The first request clears
 * abandoned folders and creates a new one, later requests return the same path, and a static
 * holder empties and removes it at normal program end or on demand.
 */
#include "editor/import/ConversionFolder.h"

#include "platform/files/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Creation and the search for abandoned folders must use the same prefix, or old folders would not
// be found.
constexpr std::string_view kPrefix = "VeltoImport";

// Empties and removes the folder when the program ends.
class Holder {
public:
    ~Holder() { Remove(); }

    ScratchFolder folder;

    void Remove() {
        // Without an open folder there is nothing to do, so removal may be called before the first
        // use.
        if (!folder.IsOpen()) {
            return;
        }
        std::error_code error;
        // The converters made these files, not this object: each is removed by name.
        for (fs::directory_iterator entry(folder.Path(), error);
             !error && entry != fs::directory_iterator(); entry.increment(error)) {
            std::error_code ignored;
            folder.RemoveFile(entry->path().filename().string(), ignored);
        }
        folder.Remove(error);
    }
};

Holder& KeptFolder() {
    static Holder instance;
    return instance;
}

bool AcceptConversionFile(std::string_view name) {
    return IsConversionFileName(name);
}

}  // namespace

bool IsConversionFileName(std::string_view name) {
    // The first prefix includes its dot: "ps2Velto.ai" matches, "ps2VeltoOld.ai" does not. Case
    // matters too.
    return name.starts_with("ps2Velto.") || name.starts_with("ContourFile") ||
           name.starts_with(".ContourFile");
}

fs::path ConversionFolder(std::error_code& error) {
    error.clear();
    Holder& kept = KeptFolder();
    if (kept.folder.IsOpen()) {
        return kept.folder.Path();
    }
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        return {};
    }
    // A failed clean-up of old folders is kept out of the caller's error and does not stop the new
    // folder from being made.
    std::error_code ignored;
    RemoveAbandonedScratchFolders(base, kPrefix, AcceptConversionFile, ignored);
    if (!kept.folder.Create(base, kPrefix, error)) {
        return {};
    }
    return kept.folder.Path();
}

void RemoveConversionFolder() {
    KeptFolder().Remove();
}
