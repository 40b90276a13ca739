/*
 * Runs the open and save dialogs through the current UiHost: the settings become one request, and
 * each answer is checked before it counts. A refused answer goes back into the request and the
 * host is asked again. Only an accepted path reaches m_pathName, from which the name, extension
 * and folder getters cut their parts, so after a cancel they still give the result of an earlier
 * run.
 */
#include "platform/ui/CFileDialog.h"

#include <filesystem>
#include <system_error>

#include "platform/ui/CWnd.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"

namespace fs = std::filesystem;

namespace {

// A framework text with the path (shown in Latin-1, as all texts are) where its "%s" stands.
std::string textWithPath(uint32_t stringId, const fs::path& path) {
    return ui::TextWithArgument(stringId, ui::DisplayPath(path));
}

// The error_code overloads keep a failing lookup from throwing; a path that can't be examined
// counts as missing, and so does a folder.
bool fileExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) && !fs::is_directory(path, error);
}

std::string currentFolder() {
    // The current directory may have been removed or be unreadable; the root then stands in for
    // it.
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? std::string("/") : current.string();
}

}  // namespace

CFileDialog::CFileDialog(bool openFileDialog, const std::string& defaultExtension,
                         const std::string& fileName, uint32_t flags, const std::string& filter,
                         CWnd* parent)
    : m_open(openFileDialog),
      m_defaultExtension(defaultExtension),
      m_fileName(fileName),
      m_flags(flags),
      m_filter(filter),
      m_parent(parent) {}

int32_t CFileDialog::DoModal() {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr) {
        return IDCANCEL;
    }
    ui::FileDialogRequest request;
    request.open = m_open;
    request.title = m_title;
    if (request.title.empty()) {
        ui::FindString(m_open ? ui::kStringOpenTitle : ui::kStringSaveAsTitle, request.title);
    }
    request.filters = ui::ParseFileFilter(m_filter);
    auto filterCount = static_cast<int32_t>(request.filters.size());
    // The index is 1-based: with three filters 3 stays 3, while 0 or 5 becomes 1. An empty list
    // gives 0 below.
    request.filterIndex = m_filterIndex >= 1 && m_filterIndex <= filterCount ? m_filterIndex : 1;
    if (filterCount == 0) {
        request.filterIndex = 0;
    }
    request.initialFolder = m_initialFolder.empty() ? currentFolder() : m_initialFolder;
    request.fileName = m_fileName;
    request.flags = m_flags;
    if (CWnd* owner = CWnd::GetSafeOwner(m_parent)) {
        request.owner = owner->GetSafeHwnd();
    }

    while (true) {
        ui::FileDialogAnswer answer;
        if (!host->fileDialog(request, answer) || answer.path.empty()) {
            return IDCANCEL;
        }
        if (answer.filterIndex >= 1 && answer.filterIndex <= filterCount) {
            request.filterIndex = answer.filterIndex;
        }
        // An absolute answer replaces the folder in this join, while a bare name lands inside it.
        fs::path chosen = fs::path(request.initialFolder) / fs::path(answer.path);
        chosen = chosen.lexically_normal();
        // Must come before the checks below, so that the overwrite question concerns the name
        // really written. With "txt", "notes" becomes "notes.txt" and "notes.old" stays.
        if (!m_open && !m_defaultExtension.empty() && !chosen.filename().has_extension()) {
            chosen += "." + m_defaultExtension;
        }
        bool accepted = true;
        if (m_open && (m_flags & OFN_FILEMUSTEXIST) != 0 && !fileExists(chosen)) {
            AfxMessageBox(textWithPath(ui::kStringFileNotFound, chosen), MB_OK | MB_ICONWARNING);
            accepted = false;
        } else if (!m_open && (m_flags & OFN_OVERWRITEPROMPT) != 0 && fileExists(chosen)) {
            accepted = AfxMessageBox(textWithPath(ui::kStringReplaceQuestion, chosen),
                                     MB_YESNO | MB_ICONWARNING) == IDYES;
        }
        if (accepted) {
            m_pathName = chosen.string();
            m_filterIndex = request.filterIndex;
            return IDOK;
        }
        // Shown again where the user was, with the name the user gave.
        request.initialFolder = chosen.parent_path().string();
        request.fileName = chosen.filename().string();
    }
}

std::string CFileDialog::GetFileName() const {
    return fs::path(m_pathName).filename().string();
}

std::string CFileDialog::GetFileExt() const {
    std::string extension = fs::path(m_pathName).extension().string();
    // The guard is needed because substr(1) throws on an empty string. "a.tar.gz" gives "gz", and
    // GetFileTitle gives "a.tar".
    return extension.empty() ? extension : extension.substr(1);
}

std::string CFileDialog::GetFileTitle() const {
    return fs::path(m_pathName).stem().string();
}

std::string CFileDialog::GetFolderPath() const {
    return fs::path(m_pathName).parent_path().string();
}
