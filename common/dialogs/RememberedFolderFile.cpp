/*
 * Runs a file dialog inside a temporary change to the remembered folder, and makes the chosen
 * folder current before that change ends.
 */
#include "common/dialogs/RememberedFolderFile.h"

#include <filesystem>
#include <system_error>

#include "common/core/TempChangeDirectory.h"
#include "platform/ui/CFileDialog.h"

std::string ChooseFileInRememberedFolder(const RememberedFolderFileRequest& request, CWnd* owner) {
    TempChangeDirectory folder(request.valueName, request.section);
    CFileDialog dialog(request.open, request.defaultExtension, request.fileName, request.flags,
                       request.filter, owner);
    dialog.SetInitialFolder(folder.GetDirectoryInUse());
    if (dialog.DoModal() != IDOK) {
        return {};
    }
    // The folder chosen in becomes the remembered one when the folder change ends.
    std::error_code error;
    // With the error code this does not throw; if the folder cannot be entered, the chosen path is
    // still returned.
    std::filesystem::current_path(dialog.GetFolderPath(), error);
    return dialog.GetPathName();
}
