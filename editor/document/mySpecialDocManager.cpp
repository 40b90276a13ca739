/*
 * Runs the file dialog for opening or saving a job and settles the path that results. The name
 * passed in is both proposal and result: it is rewritten on the way and holds the chosen path only
 * when true is returned. Opening accepts the first choice, while saving completes the extension,
 * asks before an existing file is taken and loops until the user agrees or cancels.
 */
#include "editor/document/mySpecialDocManager.h"

#include <filesystem>
#include <system_error>

#include "common/core/Messages.h"
#include "common/core/TempChangeDirectory.h"
#include "editor/document/CorvaneData.h"
#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kTemplateFilter = 2;

// The name without its extension, when it has one after its last folder separator.
std::string withoutExtension(const std::string& name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // A dot in a folder name does not count: "jobs.old/part" stays whole, while "jobs/part.Vtj"
    // becomes "jobs/part".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return name;
    }
    return name.substr(0, dot);
}

bool hasExtension(const std::string& name) {
    return withoutExtension(name) != name;
}

}  // namespace

mySpecialDocManager::mySpecialDocManager() : CDocManager(editor_ids::kStrDocStrings) {}

bool mySpecialDocManager::DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                                           bool openFileDialog) {
    std::string title;
    ui::FindString(titleId, title);
    if (!openFileDialog) {
        fileName = withoutExtension(fileName);
    }
    TempChangeDirectory jobs("Jobs", "Directory");
    std::string folder = jobs.GetDirectoryInUse();
    // Kept outside the loop, so that after a No the dialog comes back with the file type picked
    // last.
    int32_t filter = 1;
    for (;;) {
        // The dialog's own overwrite question is switched off because it would come before the
        // extension is added below; this method asks instead.
        CFileDialog dialog(openFileDialog, {}, fileName,
                           (flags & ~OFN_OVERWRITEPROMPT) | OFN_ENABLESIZING,
                           LoadResString(editor_ids::kStrJobFilesFilter));
        dialog.SetTitle(title);
        dialog.SetInitialFolder(folder);
        dialog.SetFilterIndex(filter);
        if (dialog.DoModal() != IDOK) {
            return false;
        }
        std::error_code ignored;  // the jobs folder follows the user where it can
        fs::current_path(dialog.GetFolderPath(), ignored);
        fileName = dialog.GetPathName();
        filter = dialog.GetFilterIndex();
        const bool isTemplate = filter == kTemplateFilter;
        if (data != nullptr) {
            data->isTemplate = isTemplate ? 1 : 0;
        }
        if (openFileDialog) {
            return true;
        }
        // Whatever follows a dot counts as an extension: "part" saved as a template becomes
        // "part.prm", but "part.v2" stays as it is.
        if (!hasExtension(fileName)) {
            fileName += isTemplate ? ".prm" : ".Vtj";
        }
        if (!fs::exists(fileName, ignored)) {
            return true;
        }
        const std::string question =
            Utf8ToCodePage(fileName) + LoadResString(editor_ids::kStrAlreadyExists);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            return true;
        }
        // Asked again where the user was, with the name given.
        folder = fs::path(fileName).parent_path().string();
        // Shortened only after the folder has been taken from the full path: "/jobs/a.prm" gives
        // "/jobs" and then "a.prm".
        fileName = fs::path(fileName).filename().string();
    }
}
