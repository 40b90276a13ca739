/*
 * Turns the item stream of a GDC job into layers, curves and mark circles. Import resets the
 * status and runs ReadJob, which pulls items until the job ends and keeps the entry's layer name,
 * its unused pen colour and whether a mark element is open. Curves go through the base class and
 * so count against its budget, while circles go straight to the target. Afterwards the number of
 * opened entries decides between success and a refusal with a message.
 */
#include "editor/import/GdcImport.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

#include "common/core/AppUtilities.h"
#include "common/plotter/Tool.h"
#include "editor/import/GdcJob.h"
#include "platform/files/CaseInsensitivePath.h"
#include "platform/ui/Exceptions.h"

namespace {

// Indexed by pen number, with red in the lowest byte: pen 6 gives 0x0000FF, which is red.
constexpr std::array<COLORREF, 17> kPenColors = {
    0xFFFFFF, 0xFFFFFF, 0x000000, 0x555555, 0x000055, 0x0000AA, 0x0000FF, 0x00AAFF, 0xAA00FF,
    0x00FFFF, 0xFF00FF, 0xAAAAFF, 0x00FF00, 0x00AA00, 0xFFFF00, 0xFF0000, 0xFFAA00,
};

const char* const kDefaultLayer = "GDC";
const char* const kMarkLayerPrefix = "REG_";

// The size of the file the job opens under that name (found in any spelling); 0 when none.
uint64_t SizeOnDisk(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path found = FindPathIgnoringCase(path, error);
    // Without a match in any spelling the path is tried as given; if that fails too, the file
    // counts as 0 bytes.
    if (error || found.empty()) {
        found = path;
    }
    const uintmax_t size = std::filesystem::file_size(found, error);
    return error ? 0 : static_cast<uint64_t>(size);
}

// An element of a kind neither listed here nor equal to 16 begins no curve.
bool IsDrawingKind(int32_t kind) {
    return kind == 1 || kind == 2 || kind == 8 || kind == 256 || kind == 512;
}

}  // namespace

GdcImport::GdcImport(ImportTarget& target) : FileImport(target) {}

std::optional<COLORREF> GdcImport::PenColor(int32_t pen) {
    if (pen < 0 || pen >= static_cast<int32_t>(kPenColors.size())) {
        return std::nullopt;
    }
    return kPenColors[static_cast<size_t>(pen)];
}

bool GdcImport::Import(const std::filesystem::path& path) {
    status_ = {};
    try {
        ReadJob(path);
    } catch (const std::exception&) {
        // Out of memory, most likely: what reached the layers stays.
        DiscardCurve();
        ShowReadError(path.string(), StoppedCause());
        // Even after an exception the import counts as a partial read once a curve has reached a
        // layer.
        return CurvesHandedOver() > 0;
    }
    // One opened entry is enough for success, even when a later entry's files ended the job.
    if (status_.entries > 0) {
        return true;
    }
    status_.outcome = GdcImportStatus::Outcome::kNoEntry;
    // A job that ended without naming a failed file is reported under the path of the index.
    const std::filesystem::path shown = status_.failedPath.empty() ? path : status_.failedPath;
    ShowReadError(shown.string(), status_.failedCause);
    return false;
}

void GdcImport::ReadJob(const std::filesystem::path& indexPath) {
    GdcJob job(indexPath);
    std::string layerName;
    std::optional<COLORREF> pendingColor;
    bool marks = false;
    GdcItem item;
    while (job.Next(item)) {
        // The x of an item doubles as its tag: the named values mark events, and any other value
        // is a coordinate.
        switch (item.x) {
            case GdcItem::kEntryOpened:
                // An index may name one entry thousands of times: each reads its files again.
                CountFileRead(job.Index().HeaderPath(), SizeOnDisk(job.Index().HeaderPath()));
                CountFileRead(job.Index().VectorPath(), SizeOnDisk(job.Index().VectorPath()));
                ++status_.entries;
                // The name and colour are only noted here; the layer is made when an element needs
                // it, so an entry without elements adds none.
                layerName = job.GetEntryName().empty() ? kDefaultLayer : job.GetEntryName();
                pendingColor = PenColor(job.GetEntryPen());
                break;
            case GdcItem::kElementStart: {
                const int32_t kind = job.ElementKind();
                if (kind == 16) {
                    const std::string markLayer = kMarkLayerPrefix + layerName;
                    // The colour stays pending after this, so the entry's drawing layer still
                    // receives it when its first drawing element follows the marks.
                    AddLayer(markLayer, pendingColor ? &*pendingColor : nullptr);
                    SelectLayer(markLayer);
                    // The settings are read, changed and written back so that only the tool
                    // differs.
                    ImportLayerSettings settings = target().GetLayerSettings(CurrentLayer());
                    settings.Tool = CameraToolName();
                    target().SetLayerSettings(CurrentLayer(), settings);
                    marks = true;
                } else if (IsDrawingKind(kind)) {
                    marks = false;
                    // The entry's first drawing element gives its layer the pen's colour; an
                    // entry of a pen without one still gets its own layer.
                    AddLayer(layerName, pendingColor ? &*pendingColor : nullptr);
                    // Later elements of the entry then pass no colour and leave the one stored in
                    // the layer as it is.
                    pendingColor.reset();
                    SelectLayer(layerName);
                    BeginCurve(GCurve::kTypeTyped, true);
                }
                break;
            }
            case GdcItem::kElementEnd:
                if (marks) {
                    marks = false;
                } else {
                    // This replaces the closed flag given to BeginCurve, as whether the element is
                    // open is asked of the job only at its end.
                    EndCurve(!job.ElementOpen());
                }
                break;
            case GdcItem::kEndOfData:
                break;
            default:
                if (marks) {
                    // In a mark element each point is a whole mark, so it becomes a circle at once
                    // and no curve is involved.
                    target().AddCircle(CurrentLayer(), item.x, item.y, kMarkDiameter);
                } else {
                    // The base class ignores the point when no curve is pending.
                    AddPoint(item.x, item.y, item.type, 0);
                }
                break;
        }
    }
    // Taken after the loop, since the job may have stopped at a file it could not open after
    // yielding earlier entries.
    status_.failedPath = job.FailedPath();
    if (!status_.failedPath.empty()) {
        status_.failedCause = FileExceptionText(CFileException(job.FailedCause()));
    }
}
