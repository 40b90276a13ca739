/*
 * Helpers for naming and locating documents: an extension test, the title of an imported job, and
 * a search through the default folders that hands back the given path when nothing is found.
 */
#include "editor/document/DocumentFileNames.h"

#include "common/core/FileUtilities.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/TextCompare.h"
#include "platform/ui/CDocument.h"

bool IsPhotoshopExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, ".Psd") || EqualsIgnoringCase(extension, ".Pdd");
}

void SetImportedDocumentTitle(CDocument* document, const std::string& title) {
    if (document == nullptr) {
        return;
    }
    document->SetTitle(title);
    document->ClearPathName();
}

std::filesystem::path FindInDefaultFolders(const std::filesystem::path& path,
                                           const std::string& defaultFolder) {
    if (path.has_parent_path() || FileExists(path)) {
        return path;
    }
    const std::string programFolder = GetProgramDirectory();
    std::string folder = ReadRegistryString(programFolder, defaultFolder, "Directory");
    // The setting may lack the final slash: "/jobs" becomes "/jobs/", so that appending "a.txt"
    // gives "/jobs/a.txt". An empty folder stays empty and does not turn into the root.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    if (FileExists(folder + path.string())) {
        return folder + path.string();
    }
    if (FileExists(programFolder + path.string())) {
        return programFolder + path.string();
    }
    return path;
}
