#pragma once

// CDocument: the data a program shows in its views, with its title, the file it belongs to
// and whether it holds changes not yet saved. Views (CView) attach to it and hear of every
// change through UpdateAllViews and a hint that says what changed.
//
// Files: Serialize moves the whole content through an archive bound to the document. Opening
// reads the file into Serialize and binds the document to it only when the read succeeded;
// the framework changes nothing of the document before that, so a document that reads into
// a separate copy and takes it over at the end keeps its content when a read fails. Saving
// writes to a temporary file beside the target and puts it in place only when everything was
// written, so a failed save leaves the old file as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/CCmdTarget.h"

class CArchive;
class CException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    // Detaches the views that are still attached (they are not destroyed).
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the caption of the frames that show the document.
    virtual void SetTitle(const std::string& title);
    // The file the document was read from or saved to; empty while it has none.
    const std::filesystem::path& GetPathName() const { return m_strPathName; }
    // Binds the document to a file: its full path, its file name as the title, and (unless
    // told otherwise) an entry in the program's recent-file list.
    virtual void SetPathName(const std::filesystem::path& path, bool addToRecentFiles = true);
    // The document belongs to no file any more: saving it asks for a name.
    void ClearPathName() { m_strPathName.clear(); }

    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // A view attaches to one document at a time; adding it here detaches it from another.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every attached view but the sender receives OnUpdate with the hint, in attachment order.
    void UpdateAllViews(CView* sender, intptr_t hint = 0, void* hintObject = nullptr);

    // The frames whose caption shows the document's title (CFrameWnd::SetActiveDocument).
    void AddFrame(CFrameWnd* frame);
    void RemoveFrame(CFrameWnd* frame);

    // Writes or reads the whole content, as the archive's direction says. The default does
    // nothing.
    virtual void Serialize(CArchive& archive) {}
    // Empties the content. The default does nothing.
    virtual void DeleteContents() {}

    // File New: empties the content, clears the modified flag and the path, "Untitled".
    virtual bool OnNewDocument();
    // File Open of path: reads it (ReadDocumentFile); on success the document is unmodified
    // and bound to the file. False (the user has been told) when the read failed.
    virtual bool OnOpenDocument(const std::filesystem::path& path);
    // Writes the content to path (WriteDocumentFile) and clears the modified flag. False (the
    // user has been told) when it failed; the file and the flag are then as they were.
    virtual bool OnSaveDocument(const std::filesystem::path& path);

    // Before the content is replaced or the program ends: a modified document asks "Save
    // changes to ...?" with Yes, No and Cancel. False when the user cancelled or the save
    // failed.
    virtual bool SaveModified();
    // Saves under name, or asks for a name first when name is empty (the Save As dialog).
    // With replace the document is bound to the new name afterwards.
    virtual bool DoSave(const std::filesystem::path& name, bool replace = true);
    // Saves to the document's own file, or asks for a name when it has none.
    virtual bool DoFileSave();
    // The framework's File Save and File Save As commands.
    virtual void OnFileSave();
    virtual void OnFileSaveAs();

    // Tells the user why a file could not be read or written: the exception's message, or
    // the text of defaultPromptId when it has none of its own.
    virtual void ReportSaveLoadException(const std::filesystem::path& path,
                                         const CException* exception, bool saving,
                                         uint32_t defaultPromptId);

    // Writes the document into another file, atomically, without a word to the user (nobody
    // may be there to answer): its path, title and modified flag stay. False with error set
    // when it failed (EIO when the document's own writing did).
    bool WriteCopy(const std::filesystem::path& path, std::error_code& error);
    // The same under the first of names (in one folder) that no file holds, never replacing
    // one (WriteNewFileAtomically): the name taken, or empty with error set (file_exists when
    // every name was held).
    std::filesystem::path WriteNewCopy(const std::vector<std::filesystem::path>& names,
                                       std::error_code& error);

    // The title a document without a file has: "Untitled" in the resource language.
    void SetDefaultTitle();

protected:
    // Reads the file through a loading archive bound to this document into Serialize. False
    // (the user has been told) when the file cannot be opened or the read raised an error;
    // nothing of the document's own state (title, path, flag) is changed.
    bool ReadDocumentFile(const std::filesystem::path& path);
    // Writes Serialize through a storing archive bound to this document, atomically. False
    // (the user has been told) when it failed.
    bool WriteDocumentFile(const std::filesystem::path& path);

private:
    void UpdateFrameTitles();

    std::string m_strTitle;
    std::filesystem::path m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
    std::vector<CFrameWnd*> m_frames;
};
