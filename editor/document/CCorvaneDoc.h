#pragma once

// The job editor's one document: it holds the job (CorvaneData) for the whole run, connects
// New, Open, Save and Save As to the job document stream, and decides what a file given to
// Open is: a job document or template, a command script, or a drawing to import.
//
// Opening a job reads it into a separate job first: only a read that reaches its end replaces
// the open job (or, merging, joins it), empties the undo stack and binds the document to the
// file. A file that ends early or holds a broken length changes nothing at all. A format error
// keeps what was read before it, as a new untitled and modified job, so a plain Save can never
// write the cut job over its file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/document/CorvaneData.h"
#include "editor/document/JobFile.h"
#include "platform/ui/CDocument.h"

class CWnd;

// The layer list, as the document needs it: all layers deselected after a job was read. The
// shell's layer view implements it.
class LayerListView {
public:
    virtual ~LayerListView() = default;
    virtual void SelectAllLayers(bool select) = 0;
};

// What Open hands on when the file is a command script rather than a job. The program sets it
// at start-up; until then scripts are left alone. A drawing given to Open is imported by the
// job's import command (CorvaneData::Import).
struct OpenHandlers {
    std::function<void(CWnd* owner, const std::filesystem::path& script)> runScript;
};
void SetOpenHandlers(OpenHandlers handlers);

// The kinds a file given to Open can be, in the order they are tested.
enum class OpenedFileKind : int32_t { None, Script, PostScript, Job, Dxf, Hpgl, Unreadable };

class CCorvaneDoc : public CDocument {
public:
    // The job with the program settings and the plotter definitions beside the program.
    CCorvaneDoc();
    // The same with the plotter definitions read from that file.
    explicit CCorvaneDoc(const std::string& plotterDefinitionFile);
    ~CCorvaneDoc() override;

    // The job document stream; after reading, no layer and no curve is selected.
    void Serialize(CArchive& archive) override;
    // Ignored while a job is merged into the open one.
    void SetPathName(const std::filesystem::path& path, bool addToRecentFiles = true) override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    // Deletes the layers; the work area, the selection and the settings stay.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::filesystem::path& path) override;
    // A template that holds curves is saved under a name the user chooses (Save As).
    void OnFileSave() override;
    // Joins a job to the open one: open (the document's open of a path, or the Open command
    // with its file dialog) runs with the job data's merge flag set, so that a job document
    // adds its layers and curves instead of replacing the job; then the work area becomes the
    // rectangle round all curves and the job is marked modified.
    void MergeWith(const std::function<void()>& open);

    // What Open would do with the file (after looking in the default folders); the message
    // of an unreadable file is shown.
    OpenedFileKind ClassifyFile(const std::filesystem::path& path);
    // The path Open works on: a bare file name that does not exist here is looked for in the
    // default folder of its kind, then in the program folder.
    static std::filesystem::path WithDefaultFolder(const std::filesystem::path& path);

    // While set, the job document stream carries and restores curve numbers and selection
    // (the undo form); set only by the undo records around their scratch files.
    uint8_t undoStream = 0;
    CWnd* mainWindow = nullptr;          // the owner of a command script; set by the main window
    LayerListView* layerView = nullptr;  // set by the main window
    CorvaneData data;

    // How the last read of a job went (kept for the open that started it).
    JobReadStatus lastRead;

private:
    bool OpenJob(const std::filesystem::path& path);
};
