/*
 * Runs File New and File Open for the one document and builds the file dialog that Open and Save
 * As share. Both commands first let the document save its changes, then have it reset or read
 * itself, and refresh the views only when that succeeded. The current manager is a process-wide
 * pointer that the constructor takes over and the destructor hands back. The static PromptFileName
 * goes through it, so a derived manager's dialog also serves callers that know no manager.
 */
#include "platform/ui/CDocManager.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CView.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/FrameworkStrings.h"

namespace {

CDocManager*& currentManager() {
    static CDocManager* manager = nullptr;
    return manager;
}

// Fields count from 0. For "A\nB\nC" and index 1, start moves to 2, the next break is at 3, and
// substr(2, 1) gives "B". For the last field find returns npos, and substr stops at the end of the
// string. An index past the last field gives an empty string.
std::string field(const std::string& strings, int32_t index) {
    size_t start = 0;
    for (int32_t i = 0; i < index; ++i) {
        start = strings.find('\n', start);
        if (start == std::string::npos) {
            return {};
        }
        ++start;
    }
    return strings.substr(start, strings.find('\n', start) - start);
}

// The dialog's type list: the document type's filter (when the strings name one), then all
// files.
std::string filterOf(const CDocManager* manager) {
    std::string filter;
    std::string name;
    std::string extension;
    if (manager != nullptr && manager->GetDocString(name, CDocManager::filterName) &&
        manager->GetDocString(extension, CDocManager::filterExt)) {
        // A filter name "Notes" with extension ".txt" gives "Notes|*.txt|". The all-files entry
        // follows, and the final double bar closes the list.
        filter = name + "|*" + extension + "|";
    }
    std::string allFiles;
    ui::FindString(ui::kStringAllFilesFilter, allFiles);
    return filter + allFiles + "|*||";
}

bool promptWithDialog(const CDocManager* manager, std::string& fileName, uint32_t titleId,
                      uint32_t flags, bool openFileDialog) {
    std::string extension;
    if (manager != nullptr) {
        manager->GetDocString(extension, CDocManager::filterExt);
    }
    // The document strings keep the dot because the filter pattern needs it, while the dialog gets
    // its default extension without it: ".txt" becomes "txt".
    if (!extension.empty() && extension.front() == '.') {
        extension.erase(0, 1);
    }
    CFileDialog dialog(openFileDialog, extension, fileName, flags, filterOf(manager));
    std::string title;
    ui::FindString(titleId, title);
    dialog.SetTitle(title);
    // On cancel fileName keeps the caller's value.
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    fileName = dialog.GetPathName();
    return true;
}

}  // namespace

// m_previous is read in the initialiser list, before the body makes this object current. Managers
// thus nest, and the one made last should be destroyed first.
CDocManager::CDocManager(uint32_t docStringId)
    : m_docStringId(docStringId), m_previous(currentManager()) {
    currentManager() = this;
    MapMenuCommand(ui::kCmdFileNew, [this] { OnFileNew(); });
    MapMenuCommand(ui::kCmdFileOpen, [this] { OnFileOpen(); });
}

CDocManager::~CDocManager() {
    if (currentManager() == this) {
        currentManager() = m_previous;
    }
}

CDocManager* CDocManager::Current() {
    return currentManager();
}

// The text is cleared first, so a false result leaves it empty. A string id of 0 means the manager
// has no document strings.
bool CDocManager::GetDocString(std::string& text, DocStringIndex index) const {
    std::string strings;
    text.clear();
    if (m_docStringId == 0 || !ui::FindString(m_docStringId, strings)) {
        return false;
    }
    text = field(strings, index);
    return !text.empty();
}

bool CDocManager::DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                                   bool openFileDialog) {
    return promptWithDialog(this, fileName, titleId, flags, openFileDialog);
}

bool CDocManager::PromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                                 bool openFileDialog) {
    if (CDocManager* manager = Current()) {
        return manager->DoPromptFileName(fileName, titleId, flags, openFileDialog);
    }
    return promptWithDialog(nullptr, fileName, titleId, flags, openFileDialog);
}

void CDocManager::OnFileNew() {
    if (m_document == nullptr || !m_document->SaveModified()) {
        return;
    }
    if (m_document->OnNewDocument()) {
        InitialUpdateViews();
    }
}

// The file is chosen before the question about unsaved changes, which OpenDocumentFile asks;
// cancelling the dialog therefore asks nothing.
void CDocManager::OnFileOpen() {
    std::string fileName;
    if (!DoPromptFileName(fileName, ui::kStringOpenTitle, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                          true)) {
        return;
    }
    OpenDocumentFile(fileName);
}

CDocument* CDocManager::OpenDocumentFile(const std::filesystem::path& path) {
    if (m_document == nullptr || !m_document->SaveModified()) {
        return nullptr;
    }
    if (!m_document->OnOpenDocument(path)) {
        return nullptr;  // the user has been told; the document stays as it was
    }
    InitialUpdateViews();
    return m_document;
}

bool CDocManager::SaveAllModified() {
    return m_document == nullptr || m_document->SaveModified();
}

// Walks a copy, since a view may attach or detach others while it sets itself up. Callers have
// checked that there is a document.
void CDocManager::InitialUpdateViews() {
    for (CView* view : std::vector<CView*>(m_document->GetViews())) {
        view->OnInitialUpdate();
    }
}
