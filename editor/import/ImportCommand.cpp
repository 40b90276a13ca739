#include "editor/import/ImportCommand.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "common/core/CommandScripts.h"
#include "common/core/FileKinds.h"
#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/TempChangeDirectory.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DocumentFileNames.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/ViewHints.h"
#include "editor/import/BitmapTracing.h"
#include "editor/import/DxfImport.h"
#include "editor/import/EpsImport.h"
#include "editor/import/GdcImport.h"
#include "editor/import/HPGLImport.h"
#include "editor/import/JobBeforeImport.h"
#include "editor/import/JobImportTarget.h"
#include "editor/import/PostScriptConversion.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace fs = std::filesystem;

namespace {

// The format filters in kind order: the name in the program's language and the patterns.
struct FormatFilter {
    uint32_t name;
    const char* patterns;
};
constexpr FormatFilter kFormatFilters[] = {
    {editor_ids::kStrFilterDxf, "*.dxf"},
    {editor_ids::kStrFilterIllustrator, "*.ai;*.eps"},
    {editor_ids::kStrFilterPostScript, "*.eps;*.ps;*.prn"},
    {editor_ids::kStrFilterGdc, "*"},
    {editor_ids::kStrFilterBitmap, "*.bmp;*.jpg;*.jpeg;*.tif;*.pcx;*.mac"},
    {editor_ids::kStrFilterPhotoshop, "*.psd;*.pdd"},
    {editor_ids::kStrFilterHpgl, "*.hpg;*.hpgl;*.plt"},
};
// The formats whose kind can be told from the file; GDC and bitmaps cannot.
constexpr const char* kAllFormatsPatterns[] = {"*.dxf", "*.ai;*.eps", "*.ps;*.prn", "*.psd;*.pdd",
                                               "*.hpg;*.hpgl;*.plt"};

constexpr const char* kOptions = "Options";
constexpr const char* kFilterIndex = "FilterIndex";
constexpr const char* kDirectory = "Directory";
constexpr const char* kImportFolder = "Import";
constexpr const char* kImportDefaultFolder = "ImportDefault";

// The work area of a job without curves reaches this far from its corner.
constexpr int32_t kEmptyWorkAreaSize = 1000;

ImportConverters& InstalledConverters() {
    static ImportConverters installed;
    return installed;
}

bool RunPostScriptConverter(const fs::path& input, fs::path& output) {
    const auto& convert = InstalledConverters().convertPostScript;
    return convert ? convert(input, output) : ConvertPostScript(input, output);
}

bool RunBitmapTracer(const fs::path& input, fs::path& output) {
    const auto& trace = InstalledConverters().traceBitmap;
    return trace ? trace(input, output) : TraceBitmap(input, output);
}

void ShowMessage(const std::string& text) {
    AfxMessageBox(text, MB_OK);
}

// The file dialog (kind 0): the chosen file, its title and the filter index as the kind.
// False when the user cancelled.
bool AskForFile(const TempChangeDirectory& importFolder, fs::path& path, std::string& title,
                int32_t& kind) {
    int32_t filterIndex = ReadRegistryInt(0, kFilterIndex, kOptions);
    if (filterIndex < 1 || filterIndex > import_kinds::kAllFormats) {
        filterIndex = 1;
    }
    CFileDialog dialog(true, "", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       ImportFilter());
    dialog.SetInitialFolder(importFolder.GetDirectoryInUse());
    dialog.SetFilterIndex(filterIndex);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    path = dialog.GetPathName();
    title = dialog.GetFileTitle();
    kind = dialog.GetFilterIndex();
    WriteRegistryInt(kind, kFilterIndex, kOptions);
    // The dialog leaves the current directory alone; entering the file's folder makes it the
    // remembered import folder when the command ends.
    std::error_code ignored;
    fs::current_path(dialog.GetFolderPath(), ignored);
    return true;
}

// The title of a file given by a caller: its name without folder and extension.
std::string TitleOf(const fs::path& path) {
    std::string name;
    SplitPath(path.string(), nullptr, nullptr, &name, nullptr);
    return name;
}

// Runs the converter of kinds 3 and 5; readPath becomes the file it wrote. False (told) when
// the conversion failed.
bool ConvertFor(int32_t kind, const fs::path& path, fs::path& readPath) {
    bool converted = true;
    if (kind == import_kinds::kPostScript) {
        converted = RunPostScriptConverter(path, readPath);
    } else if (kind == import_kinds::kBitmap) {
        converted = RunBitmapTracer(path, readPath);
    }
    if (!converted) {
        ShowMessage(FileImport::ReadErrorText(ui::DisplayPath(path), ""));
    }
    return converted;
}

std::unique_ptr<FileImport> MakeDxfImport(ImportTarget& target, const CorvaneData& data) {
    auto importer = std::make_unique<DxfImport>(target);
    // Splines are flattened as finely as production cuts.
    importer->SetSegmentLength(data.MinVecProd);
    return importer;
}

// The importer of the kind, none when the kind has none or there was no memory for it. Its
// unit factor is the job's import unit; HPGL has a unit of its own.
std::unique_ptr<FileImport> MakeImporter(int32_t kind, ImportTarget& target,
                                         const CorvaneData& data) {
    std::unique_ptr<FileImport> importer;
    try {
        switch (kind) {
            case import_kinds::kDxf:
                importer = MakeDxfImport(target, data);
                break;
            case import_kinds::kIllustrator:
            case import_kinds::kPostScript:
            case import_kinds::kBitmap:
                importer = std::make_unique<EpsImport>(target);
                break;
            case import_kinds::kGdc:
                importer = std::make_unique<GdcImport>(target);
                break;
            case import_kinds::kHpgl:
                importer = std::make_unique<HPGLImport>(target);
                break;
            default:
                return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    importer->SetUnitFactor(kind == import_kinds::kHpgl ? HPGLImport::kUnitFactor
                                                        : data.importUnit);
    return importer;
}

// Runs the importer; an importer that fails unexpectedly (rather than telling why and
// refusing) is told here and counts as refused.
bool RunImporter(FileImport& importer, const fs::path& readPath, const fs::path& path) {
    try {
        return importer.Import(readPath);
    } catch (CException* exception) {
        exception->Delete();
    } catch (const std::exception&) {
    }
    FileImport::ShowReadError(ui::DisplayPath(path), importer.StoppedCause());
    return false;
}

// Joins, drops and orients the curves as the program settings say.
void CleanUpCurves(CorvaneData& data) {
    if (data.ConnectThreshold > 0) {
        data.layers.ConnectCurves(data.ConnectThreshold);
    }
    if (data.RejectThreshold > 0) {
        data.layers.RemoveSmallCurves(data.RejectThreshold);
    }
    if (data.SetCurveDirection != 0) {
        data.layers.OrientContours(data.CurveDirectionClockwise, data.InvertInsideDirection != 0);
    }
}

// The rounding of a lower limit mirrored for an upper one: widened outward, the origin
// included, within the int32 range.
int32_t RoundedUpperLimit(int32_t um) {
    const int32_t mirrored = ClampToInt32(-static_cast<int64_t>(um));
    return ClampToInt32(-static_cast<int64_t>(RoundWorkAreaLimit(mirrored)));
}

// Every curve of the job with the origin, widened to round lengths; at least 1000
// micrometres wide and high.
GRect ImportedWorkArea(const Layers& layers) {
    GRect area;
    layers.GetOutsideRect(&area, false, false, nullptr);
    area.left = RoundWorkAreaLimit(area.left);
    area.bottom = RoundWorkAreaLimit(area.bottom);
    area.right = RoundedUpperLimit(area.right);
    area.top = RoundedUpperLimit(area.top);
    // The lower limits are 0 or below, so these sums stay in range.
    if (area.right <= area.left) {
        area.right = area.left + kEmptyWorkAreaSize;
    }
    if (area.top <= area.bottom) {
        area.top = area.bottom + kEmptyWorkAreaSize;
    }
    return area;
}

}  // namespace

std::string ImportFilter() {
    std::string filter;
    for (const FormatFilter& format : kFormatFilters) {
        filter += LoadResString(format.name) + "|" + format.patterns + "|";
    }
    filter += LoadResString(editor_ids::kStrFilterAllSupported) + "|";
    std::string combined;
    for (const char* patterns : kAllFormatsPatterns) {
        combined += combined.empty() ? "" : ";";
        combined += patterns;
    }
    return filter + combined + "||";
}

int32_t ImportKindOfFile(const fs::path& path) {
    try {
        if (IsPostScriptFile(path)) {
            return import_kinds::kIllustrator;
        }
    } catch (CException* exception) {
        // Unreadable: the extension decides, and the importer tells why it cannot read it.
        exception->Delete();
    }
    const std::string extension = path.extension().string();
    if (EqualsIgnoringCase(extension, ".Dxf")) {
        return import_kinds::kDxf;
    }
    if (IsPhotoshopExtension(extension)) {
        return import_kinds::kPhotoshop;
    }
    if (IsHpglExtension(extension)) {
        return import_kinds::kHpgl;
    }
    return import_kinds::kAllFormats;
}

fs::path FindImportFile(const fs::path& path) {
    return FindInDefaultFolders(path, kImportDefaultFolder);
}

void SetImportConverters(ImportConverters replacement) {
    InstalledConverters() = std::move(replacement);
}

bool RunImportCommand(CorvaneData& data, int32_t kind, const fs::path& given) {
    // The import folder is current for the whole command; the folder current at its end is
    // remembered as the next one.
    TempChangeDirectory importFolder(kImportFolder, kDirectory);

    fs::path path;
    std::string title;
    if (kind == import_kinds::kAsk) {
        if (!AskForFile(importFolder, path, title, kind)) {
            return false;
        }
    } else {
        title = TitleOf(given);
        path = FindImportFile(given);
    }
    if (kind == import_kinds::kAllFormats) {
        kind = ImportKindOfFile(path);
    }

    if (kind == import_kinds::kPhotoshop) {
        ShowMessage(LoadResString(editor_ids::kStrPhotoshopImport) +
                    LoadResString(editor_ids::kStrNotImplementedYet));
        return false;
    }
    if (kind < import_kinds::kDxf || kind > import_kinds::kHpgl) {
        ShowMessage(LoadResString(editor_ids::kStrUnknownFileFormat));
        return false;
    }
    fs::path readPath = path;
    if (!ConvertFor(kind, path, readPath)) {
        return false;
    }
    JobImportTarget target(data);
    std::unique_ptr<FileImport> importer = MakeImporter(kind, target, data);
    if (importer == nullptr) {
        ShowMessage(LoadResString(editor_ids::kStrErrorAllocatingImporter));
        return false;
    }

    if (RunningCommandScripts() == 0 && data.document != nullptr &&
        !data.document->SaveModified()) {
        return false;
    }

    CWaitCursor waitCursor;
    // The curves are replaced unless a job is being merged into this one; they are only kept
    // aside while the importer reads, so that a refused file gives them back.
    JobBeforeImport before(data.layers, data.merging == 0);
    // Beyond the budget the reader stopped with its message: nothing of the file is taken. The
    // drawing's size sets what it may hold and what its placements may make the reader read.
    std::error_code sizeError;
    const uintmax_t size = fs::file_size(readPath, sizeError);
    importer->CountFileRead(readPath, sizeError ? 0 : static_cast<uint64_t>(size));
    const bool accepted = RunImporter(*importer, readPath, path) && !importer->BudgetExceeded();
    // Deleted before anything looks at the layers: an importer may end its last curve, or
    // remove a layer it made and left empty, only as it goes.
    importer.reset();
    if (!accepted) {
        before.Restore();
        return false;
    }
    if (target.CurvesAdded() == 0) {
        // A drawing with nothing to cut (only blocks, only a picture) would leave an empty job
        // with no way back: the job stays as it was.
        before.Restore();
        waitCursor.Restore();
        MessageBoxId(MB_OK, editor_ids::kStrNoCurvesFound, ui::DisplayPath(path).c_str());
        return false;
    }
    // The file is accepted: an import cannot be undone.
    ClearUndo();
    CleanUpCurves(data);
    data.SetWorkArea(ImportedWorkArea(data.layers));
    waitCursor.Restore();
    SetImportedDocumentTitle(data.document, title);

    ResetProductionSettings();
    // Fitted at the next paint, as an opened job is: the window may not have its size yet
    // (a drawing named on the command line is imported before the window is shown maximised).
    data.FinishWithHint(view_hints::kRefitLater);
    return true;
}

void InstallImportCommand() {
    SetImportProcedure(RunImportCommand);
}
