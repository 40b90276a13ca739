#include "editor/document/CCorvaneDoc.h"

#include <cstdio>

#include "common/core/AppUtilities.h"
#include "common/core/FileKinds.h"
#include "common/core/Messages.h"
#include "common/core/TextCompare.h"
#include "editor/document/DocumentFileNames.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Undo.h"
#include "platform/ui/CArchive.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace fs = std::filesystem;

namespace {

// The code shown for a failure that is no file error.
constexpr int32_t kUnknownErrorCode = 9999;

OpenHandlers& openHandlers() {
    static OpenHandlers handlers;
    return handlers;
}

bool isJobExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, ".Vtj") || EqualsIgnoringCase(extension, ".Prm");
}

bool holdsCurves(const CorvaneData& data) {
    for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
        if (data.layers.GetAt(i)->HasCurves()) {
            return true;
        }
    }
    return false;
}

void showUnreadable(const fs::path& path, const std::string& cause) {
    AfxMessageBox(
        LoadResString(editor_ids::kStrErrorReading) + ui::DisplayPath(path) + "\"\n" + cause,
        MB_ICONEXCLAMATION);
}

std::string unknownErrorText() {
    char text[64];
    std::snprintf(text, sizeof text, LoadResString(editor_ids::kStrUnknownError).c_str(),
                  kUnknownErrorCode);
    return text;
}

}  // namespace

void SetOpenHandlers(OpenHandlers handlers) {
    openHandlers() = std::move(handlers);
}

CCorvaneDoc::CCorvaneDoc() {
    data.document = this;
}

CCorvaneDoc::CCorvaneDoc(const std::string& plotterDefinitionFile) : data(plotterDefinitionFile) {
    data.document = this;
}

CCorvaneDoc::~CCorvaneDoc() {
    data.document = nullptr;
}

void CCorvaneDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        SerializeJob(archive, data);
        return;
    }
    lastRead = SerializeJob(archive, data);
    if (!lastRead.applied) {
        return;
    }
    // A job read from a file starts with nothing selected, whatever the file stored.
    for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
        data.layers.GetAt(i)->Selected = 0;
    }
    if (layerView != nullptr) {
        layerView->SelectAllLayers(false);
    }
    data.DeselectAllCurves();
}

void CCorvaneDoc::SetPathName(const fs::path& path, bool addToRecentFiles) {
    if (data.merging != 0) {
        return;  // the merged file does not become the job's file
    }
    CDocument::SetPathName(path, addToRecentFiles);
}

bool CCorvaneDoc::IsModified() const {
    return CDocument::IsModified();
}

void CCorvaneDoc::SetModifiedFlag(bool modified) {
    CDocument::SetModifiedFlag(modified);
}

bool CCorvaneDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    data.layers.RemoveAll(false);
    return true;
}

void CCorvaneDoc::OnFileSave() {
    if (data.isTemplate != 0 && holdsCurves(data)) {
        OnFileSaveAs();
        return;
    }
    CDocument::OnFileSave();
}

void CCorvaneDoc::MergeWith(const std::function<void()>& open) {
    // The flag goes whatever the open does, or a later Open would merge as well.
    struct MergeFlag {
        explicit MergeFlag(uint8_t& flag) : flag_(flag) { flag_ = 1; }
        ~MergeFlag() { flag_ = 0; }
        MergeFlag(const MergeFlag&) = delete;
        MergeFlag& operator=(const MergeFlag&) = delete;
        uint8_t& flag_;
    };
    {
        const MergeFlag merging(data.merging);
        open();
    }
    data.EditWorkArea(true, nullptr);
    SetModifiedFlag(true);
}

fs::path CCorvaneDoc::WithDefaultFolder(const fs::path& path) {
    return FindInDefaultFolders(
        path, isJobExtension(path.extension().string()) ? "JobDefault" : "ImportDefault");
}

OpenedFileKind CCorvaneDoc::ClassifyFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    try {
        if (IsScriptFile(path)) {
            return OpenedFileKind::Script;
        }
        if (IsPostScriptFile(path)) {
            return OpenedFileKind::PostScript;
        }
        if (isJobExtension(extension) && IsJobFile(path)) {
            return OpenedFileKind::Job;
        }
    } catch (CFileException* exception) {
        showUnreadable(path, FileExceptionText(exception));
        exception->Delete();
        return OpenedFileKind::Unreadable;
    } catch (CException* exception) {
        showUnreadable(path, unknownErrorText());
        exception->Delete();
        return OpenedFileKind::Unreadable;
    }
    if (EqualsIgnoringCase(extension, ".Dxf")) {
        return OpenedFileKind::Dxf;
    }
    if (IsHpglExtension(extension)) {
        return OpenedFileKind::Hpgl;
    }
    return OpenedFileKind::None;
}

bool CCorvaneDoc::OnOpenDocument(const fs::path& given) {
    const fs::path path = WithDefaultFolder(given);
    const OpenHandlers& handlers = openHandlers();
    // Only a job document binds the document to the file: after a script or an import the
    // job keeps the title the import gives it and Save asks where to put it.
    const OpenedFileKind kind = ClassifyFile(path);
    switch (kind) {
        case OpenedFileKind::Job:
            return OpenJob(path);
        case OpenedFileKind::Script:
            if (handlers.runScript) {
                handlers.runScript(mainWindow, path);
            }
            return true;
        case OpenedFileKind::PostScript:
        case OpenedFileKind::Dxf:
        case OpenedFileKind::Hpgl: {
            const int32_t importKind = kind == OpenedFileKind::Dxf ? import_kinds::kDxf
                                       : kind == OpenedFileKind::PostScript
                                           ? import_kinds::kIllustrator
                                           : import_kinds::kHpgl;
            data.Import(importKind, path);
            return true;
        }
        case OpenedFileKind::None: {
            std::string text;
            ui::FindString(ui::kStringUnexpectedFileFormat, text);
            AfxMessageBox(text, MB_ICONEXCLAMATION);
            return false;
        }
        case OpenedFileKind::Unreadable:
            return false;  // told already
    }
    return false;
}

bool CCorvaneDoc::OpenJob(const fs::path& path) {
    lastRead = {};
    if (!ReadDocumentFile(path)) {
        return false;  // the open job, its file and its undo steps stay as they were
    }
    ClearUndo();
    if (data.merging != 0) {
        SetModifiedFlag(true);  // the job changed and still belongs to its own file
        return true;
    }
    if (lastRead.outcome == JobReadOutcome::Complete) {
        SetModifiedFlag(false);
        SetPathName(path);
    } else {
        // What was read before the format error: a new job, so that Save never writes it
        // over the file it came from.
        ClearPathName();
        SetDefaultTitle();
        SetModifiedFlag(true);
    }
    return true;
}
