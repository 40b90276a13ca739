#pragma once

// CDocManager: the program's single-document management. It keeps the one document, knows
// its document strings (a string resource of seven fields separated by "\n": window title,
// document name, new-file name, filter name, filter extension, file-type id, file-type name)
// and runs File New, File Open and the file dialog of Open and Save As. A program may derive
// its own manager to show its own file dialog.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ui/CCmdTarget.h"

class CDocument;

class CDocManager : public CCmdTarget {
public:
    enum DocStringIndex : int32_t {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
    };

    // Becomes the program's manager while it lives.
    explicit CDocManager(uint32_t docStringId = 0);
    ~CDocManager() override;

    // The program's manager, or none.
    static CDocManager* Current();

    void SetDocument(CDocument* document) { m_document = document; }
    CDocument* GetDocument() const { return m_document; }

    // One field of the document strings; false when it is missing or empty.
    bool GetDocString(std::string& text, DocStringIndex index) const;

    // Asks for a file with the open or the save dialog, titled with the string titleId.
    // fileName is proposed and receives the chosen path. False when cancelled. The default
    // offers the document type's filter and all files.
    virtual bool DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                                  bool openFileDialog);
    // The same through the program's manager, or the default dialog when there is none.
    static bool PromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                               bool openFileDialog);

    // File New: the document asks to save its changes, then starts anew.
    virtual void OnFileNew();
    // File Open: the dialog, then OpenDocumentFile.
    virtual void OnFileOpen();
    // Opens the file into the document after it asked to save its changes. The document
    // (now bound to the file, or as it decided), or none when nothing was opened.
    virtual CDocument* OpenDocumentFile(const std::filesystem::path& path);
    // Before the program ends: false when the user keeps it running.
    virtual bool SaveAllModified();

private:
    void InitialUpdateViews();

    uint32_t m_docStringId;
    CDocument* m_document = nullptr;
    CDocManager* m_previous;
};
