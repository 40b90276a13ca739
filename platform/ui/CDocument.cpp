/*
 * Keeps a document's path, title and modified flag in step with its file, and links it to its
 * views and frames. Loading and saving both pass through Serialize on an archive: reading works
 * straight from the opened file, writing goes through an atomic replacement. Path and flag change
 * only after the file work succeeded, so a failed open or save leaves them alone. Failures arrive
 * as error codes or as heap-allocated CException pointers, which the code that catches them must
 * delete. SaveModified is the gate that callers pass before they discard the contents.
 */
#include "platform/ui/CDocument.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <ostream>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorStream.h"
#include "platform/files/InputFile.h"
#include "platform/files/OsError.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CArchive.h"
#include "platform/ui/CDocManager.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"

namespace fs = std::filesystem;

namespace {

// The name a question about the document shows: its file's name, else its title.
std::string nameForQuestions(const fs::path& path, const std::string& title) {
    if (!path.empty()) {
        return ui::DisplayPath(path.filename());
    }
    if (!title.empty()) {
        return title;
    }
    std::string untitled;
    ui::FindString(ui::kStringUntitled, untitled);
    return untitled;
}

// Wraps a system error in a framework exception so that both kinds of failure share one way to a
// message. The reporter does not take the exception over, so it is deleted here.
void reportFileError(CDocument& document, const fs::path& path, const std::error_code& error,
                     bool saving, uint32_t defaultPromptId) {
    CFileException* exception = NewFileException(error, path.string());
    document.ReportSaveLoadException(path, exception, saving, defaultPromptId);
    exception->Delete();
}

}  // namespace

CDocument::CDocument() {
    MapMenuCommand(ui::kCmdFileSave, [this] { OnFileSave(); });
    MapMenuCommand(ui::kCmdFileSaveAs, [this] { OnFileSaveAs(); });
}

// Views and frames can outlive the document, so their links back are cut. The frames are walked in
// a copy because a frame may call RemoveFrame while it lets go of the document.
CDocument::~CDocument() {
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
    for (CFrameWnd* frame : std::vector<CFrameWnd*>(m_frames)) {
        frame->SetActiveDocument(nullptr);
    }
}

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const fs::path& path, bool addToRecentFiles) {
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    // The path is made absolute so that a later change of working directory cannot redirect a
    // save. With "/work" as the current directory, "docs/../notes.txt" becomes "/work/notes.txt"
    // and the title comes from "notes.txt". Normalising is purely textual and does not look at the
    // disk; if no absolute path can be formed, the given one is kept.
    m_strPathName = error ? path : full.lexically_normal();
    SetTitle(ui::DisplayPath(m_strPathName.filename()));
    if (addToRecentFiles) {
        ui::AddToRecentFileList(m_strPathName);
    }
}

// A view belongs to one document at a time: it is taken out of its former document before it joins
// this one. Adding it twice changes nothing.
void CDocument::AddView(CView* view) {
    if (view == nullptr || view->m_pDocument == this) {
        return;
    }
    if (view->m_pDocument != nullptr) {
        view->m_pDocument->RemoveView(view);
    }
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto found = std::find(m_views.begin(), m_views.end(), view);
    // A view not listed here is left untouched, since its pointer may belong to another document.
    if (found == m_views.end()) {
        return;
    }
    m_views.erase(found);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, intptr_t hint, void* hintObject) {
    // A view may detach while it is told: walk a copy.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        // A view detached during the walk is still in the copy; comparing its document skips it.
        // One attached meanwhile is not in the copy and is not told.
        if (view != sender && view->m_pDocument == this) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

void CDocument::AddFrame(CFrameWnd* frame) {
    if (frame != nullptr && std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end()) {
        m_frames.push_back(frame);
    }
}

void CDocument::RemoveFrame(CFrameWnd* frame) {
    std::erase(m_frames, frame);
}

void CDocument::UpdateFrameTitles() {
    for (CFrameWnd* frame : m_frames) {
        frame->OnUpdateFrameTitle();
    }
}

void CDocument::SetDefaultTitle() {
    std::string untitled;
    ui::FindString(ui::kStringUntitled, untitled);
    SetTitle(untitled);
}

// Clearing the path makes the next Save ask for a name. The flag is cleared after DeleteContents,
// in case emptying the document marks it as modified.
bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    SetDefaultTitle();
    return true;
}

bool CDocument::OnOpenDocument(const fs::path& path) {
    if (!ReadDocumentFile(path)) {
        return false;
    }
    SetModifiedFlag(false);
    SetPathName(path);
    return true;
}

// Writes and clears the flag but does not bind the document to the path; DoSave does that when
// asked to replace.
bool CDocument::OnSaveDocument(const fs::path& path) {
    if (!WriteDocumentFile(path)) {
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::ReadDocumentFile(const fs::path& path) {
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!file.IsOpen()) {
        reportFileError(*this, path, error, false, ui::kStringFailedToOpenDocument);
        return false;
    }
    DescriptorInputBuffer buffer(file.Get());
    std::istream in(&buffer);
    // Only framework exceptions are turned into a message and false; anything else passes through
    // to the caller. Descriptor, buffer and stream are locals and are released either way.
    try {
        CArchive archive(in, path.string());
        archive.m_pDocument = this;
        Serialize(archive);
    } catch (CException* exception) {
        if (buffer.Error()) {
            // The end the archive met was a failed read, not the end of the file.
            reportFileError(*this, path, buffer.Error(), false, ui::kStringFailedToOpenDocument);
        } else {
            ReportSaveLoadException(path, exception, false, ui::kStringFailedToOpenDocument);
        }
        exception->Delete();
        return false;
    }
    return true;
}

namespace {

// Serializes the document into a storing archive over the file, which replaces the old one only
// when the whole document was written.
// The document's serialisation onto a stream, for the file at path.
std::function<bool(std::ostream&)> ArchiveWriter(CDocument& document, const fs::path& path) {
    // The path is copied into the writer but the document is held by reference, so the writer must
    // run while the document lives.
    return [&document, path](std::ostream& out) {
        CArchive archive(out, path.string());
        archive.m_pDocument = &document;
        document.Serialize(archive);
        // Flushed before success is returned, so that a failure to write out the last data still
        // counts as a failed save. The writer signals failure by exception, not by returning
        // false.
        archive.Flush();
        return true;
    };
}

bool WriteArchiveAtomically(CDocument& document, const fs::path& path, std::error_code& error) {
    return WriteFileAtomically(path, ArchiveWriter(document, path), error);
}

}  // namespace

bool CDocument::WriteDocumentFile(const fs::path& path) {
    // Declared outside the try block because the catch clause reads it: a system error recorded
    // before the exception arrived explains more than the exception does.
    std::error_code error;
    try {
        const bool written = WriteArchiveAtomically(*this, path, error);
        if (written) {
            return true;
        }
        reportFileError(*this, path, error, true, ui::kStringFailedToSaveDocument);
    } catch (CException* exception) {
        if (error) {
            // The stream failed for a reason of the system (a full disk): say that one.
            reportFileError(*this, path, error, true, ui::kStringFailedToSaveDocument);
        } else {
            ReportSaveLoadException(path, exception, true, ui::kStringFailedToSaveDocument);
        }
        exception->Delete();
    }
    return false;
}

// Saves without any message and leaves path, title and modified flag alone; the caller learns of a
// failure from the result and the error code.
bool CDocument::WriteCopy(const fs::path& path, std::error_code& error) {
    error.clear();
    try {
        return WriteArchiveAtomically(*this, path, error);
    } catch (CException* exception) {
        exception->Delete();
    }
    // Reached only after an exception. Serialize can throw without a system error being set, and
    // EIO then keeps the caller from seeing a failure with an empty code.
    if (!error) {
        error = OsError(EIO);
    }
    return false;
}

// Writes to a new file under one of the given names and returns the path used, or an empty path
// with the error set. An empty list is answered as if the names were all taken.
fs::path CDocument::WriteNewCopy(const std::vector<fs::path>& names, std::error_code& error) {
    error.clear();
    if (names.empty()) {
        error = std::make_error_code(std::errc::file_exists);
        return {};
    }
    try {
        fs::path written =
            WriteNewFileAtomically(names, ArchiveWriter(*this, names.front()), error);
        if (!written.empty()) {
            return written;
        }
    } catch (CException* exception) {
        exception->Delete();
    }
    if (!error) {
        error = OsError(EIO);
    }
    return {};
}

// True means the caller may go on and drop the contents. After Yes that depends on the save: a
// write error or a cancelled Save As dialog gives false. No returns true with the flag still set,
// and any other answer counts as cancel.
bool CDocument::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string question =
        ui::TextWithArgument(ui::kStringAskToSave, nameForQuestions(m_strPathName, m_strTitle));
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            return DoFileSave();
        case IDNO:
            return true;
        default:
            return false;
    }
}

// An empty name asks the user, proposing the current path or, for a document never saved, its
// title.
bool CDocument::DoSave(const fs::path& name, bool replace) {
    fs::path target = name;
    if (target.empty()) {
        std::string proposed = m_strPathName.empty() ? m_strTitle : m_strPathName.string();
        if (!CDocManager::PromptFileName(proposed, ui::kStringSaveAsTitle,
                                         OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, false)) {
            return false;
        }
        target = proposed;
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    // Bound only after the write succeeded, so a failed Save As leaves the document with its old
    // file.
    if (replace) {
        SetPathName(target);
    }
    return true;
}

bool CDocument::DoFileSave() {
    // A new document has an empty path, so Save turns into Save As here.
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(fs::path());
}

// Chooses the message by exception type: silence for a user exception, the system's reason for a
// file exception, the archive's own text only when loading, and the default prompt for the rest or
// when no text was found. The exception stays the caller's to delete.
void CDocument::ReportSaveLoadException(const fs::path& path, const CException* exception,
                                        bool saving, uint32_t defaultPromptId) {
    if (dynamic_cast<const CUserException*>(exception) != nullptr) {
        return;  // already told
    }
    std::string message;
    if (const auto* file = dynamic_cast<const CFileException*>(exception)) {
        // The exception is const, so a copy is made to fill in the document's path when it names
        // no file.
        CFileException named(file->m_cause, file->m_lOsError,
                             file->m_strFileName.empty() ? path.string() : file->m_strFileName);
        message = ui::ExceptionMessage(named);
    } else if (!saving && dynamic_cast<const CArchiveException*>(exception) != nullptr) {
        message = ui::ExceptionMessage(*exception);
    }
    if (message.empty()) {
        ui::FindString(defaultPromptId, message);
    }
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}
