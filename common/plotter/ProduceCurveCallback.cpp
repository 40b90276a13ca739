/*
 * Manages one temporary spool file and turns visited curves into pen moves on whole-number
 * coordinates. OpenJob creates the file and puts a sink and a record writer on top of it; CloseJob
 * flushes, closes and marks the file complete. The job counts as open while the writer exists, so
 * the record methods do nothing outside it. During a visit, Point and ArcAround share pointCount,
 * lastPoint and current to decide which move is due.
 */
#include "common/plotter/ProduceCurveCallback.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/core/AppUtilities.h"
#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/SpoolRecordWriter.h"
#include "common/plotter/SpoolSink.h"
#include "platform/files/OutputFile.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "resources/common/CommonIds.h"

namespace {

// Sweeps smaller than this are no arc at all.
constexpr double kNoSweep = 4.440892098500626e-16;

// The spool file's name: "200", six unique characters, ".tmp".
constexpr const char* kSpoolNamePattern = "200XXXXXX.tmp";
// Counts the characters after the X's, the four of ".tmp", and has to change together with the
// pattern.
constexpr int kSpoolNameSuffixLength = 4;

// With the error_code overload a failed query gives false instead of an exception.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

ProduceCurveCallback::ProduceCurveCallback(bool ignoreTypesValue, double segLengthValue,
                                           double toleranceValue, const GMatrix* matrixValue)
    : GCurveCallback(ignoreTypesValue, segLengthValue, toleranceValue, matrixValue) {}

ProduceCurveCallback::~ProduceCurveCallback() {
    if (created_ && !completed_) {
        DiscardJob();
    }
}

std::unique_ptr<SpoolSink> ProduceCurveCallback::CreateSink(FileDescriptor file) {
    return std::make_unique<SpoolFileSink>(std::move(file));
}

bool ProduceCurveCallback::OpenJob() {
    if (IsOpen()) {
        return true;
    }
    std::string folder = GetTempDirectory();
    if (!IsFolder(folder)) {
        MessageBoxId(0, common_ids::kStrSpoolNoTempDirectory);
        return false;
    }
    // Joined without a separator, so the folder text must already end in one.
    std::string name = folder + kSpoolNamePattern;
    std::error_code error;
    FileDescriptor file = CreateUniqueFile(name, kSpoolNameSuffixLength, error);
    if (!file.IsOpen()) {
        MessageBoxId(0, common_ids::kStrSpoolCannotCreate);
        return false;
    }
    // The members change only once the file exists, so a failed open leaves them as they were.
    jobPath_ = name;
    created_ = true;
    completed_ = false;
    errorShown_ = false;
    sink_ = CreateSink(std::move(file));
    writer_ = std::make_unique<SpoolRecordWriter>(*sink_);
    return true;
}

bool ProduceCurveCallback::CloseJob() {
    if (!IsOpen()) {
        return false;
    }
    // Flushing comes first, so that buffered records reach the sink before it closes. Close has
    // its own check because a write error may show only then. The file counts as complete only
    // when both succeed.
    bool ok = FinishStep();
    std::error_code error;
    if (ok && !sink_->Close(error)) {
        ReportWriteError(error.value());
        ok = false;
    }
    CloseFile();
    completed_ = ok;
    return ok;
}

// The writer was built on the sink, so it goes first.
void ProduceCurveCallback::CloseFile() {
    writer_.reset();
    sink_.reset();
}

// Also deletes a file that was completed. The file is closed before removal, since some systems
// refuse to delete an open one, and clearing created_ keeps the destructor from trying again.
void ProduceCurveCallback::DiscardJob() {
    CloseFile();
    if (created_) {
        std::error_code ignored;
        std::filesystem::remove(jobPath_, ignored);
    }
    created_ = false;
    completed_ = false;
    jobPath_.clear();
}

bool ProduceCurveCallback::FinishStep() {
    if (!IsOpen()) {
        return false;
    }
    if (writer_->Flush()) {
        return true;
    }
    ReportWriteError(writer_->OsError());
    return false;
}

void ProduceCurveCallback::ReportWriteError(int osError) {
    if (errorShown_) {
        return;
    }
    errorShown_ = true;
    CFileException* error =
        NewFileException(std::error_code(osError, std::generic_category()), jobPath_.string());
    MessageBoxId(0, common_ids::kStrSpoolWriteError, static_cast<int>(error->m_cause),
                 ui::DisplayPath(jobPath_).c_str(), FileExceptionText(error).c_str());
    error->Delete();
}

// Only the low 16 bits of type and item are kept, so an item of -1 is written as 65535.
void ProduceCurveCallback::WriteRecordHeader(int32_t type, int32_t item, int32_t length) {
    if (IsOpen()) {
        writer_->Head(static_cast<uint16_t>(type), static_cast<uint16_t>(item),
                      static_cast<uint32_t>(length));
    }
}

void ProduceCurveCallback::WriteStringRecord(int32_t type, int32_t item, std::string text) {
    if (IsOpen()) {
        writer_->StringRecord(static_cast<uint16_t>(type), static_cast<uint16_t>(item), text);
    }
}

bool ProduceCurveCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->curve == nullptr) {
        return true;
    }
    // Makes the next Point start this curve with a MoveTo.
    pointCount = 0;
    BeginCurve(node);
    bool result = GCurveCallback::Visit(node, depth);
    // Closes the outline if the walk did not return to its start. For corners (0,0), (10,0),
    // (10,10), (0,10), current ends at (0,10), so one more Point goes to (0,0). The test uses
    // untransformed coordinates; Point still drops the line if both ends round to the same place.
    if (result && node->curve->IsClosed() && pointCount > 2 && current != firstPoint) {
        result = Point(firstPoint, kFlattenedPoint);
    }
    EndCurve(node);
    return result;
}

// Compares rounded positions, so with an identity matrix x values of 10.2 and 10.4 both become 10
// and give no second move. A dropped point still counts in pointCount, and current keeps the
// unrounded input for the closing test in Visit.
bool ProduceCurveCallback::Point(const GVector& p, int32_t kind) {
    GIntPoint rounded = curvemath::TransformRounded(matrix, p);
    if (pointCount == 0) {
        firstPoint = p;
        MoveTo(rounded.x, rounded.y);
    } else if (rounded != lastPoint) {
        LineTo(rounded.x, rounded.y);
    }
    ++pointCount;
    lastPoint = rounded;
    current = p;
    return true;
}

// The arc starts at lastPoint, so a Point must have come before it in the same curve.
bool ProduceCurveCallback::ArcAround(const GVector& centre, const GVector& end, double sweep) {
    if (std::fabs(sweep) < kNoSweep) {
        return Point(end, kFlattenedPoint);
    }
    GVector tableCentre = curvemath::TransformVector(matrix, centre);
    GVector tableEnd = curvemath::TransformVector(matrix, end);
    // Mirroring reverses the direction of turn.
    if (mirrored != 0) {
        sweep = -sweep;
    }
    GIntPoint roundedCentre = curvemath::ClampedPoint(tableCentre);
    // Works out where the arc really ends, given the rounded start and centre. From (100,0) about
    // (0,0) with a sweep of a quarter turn, the radius is 100 and the end is (0,100).
    double dx = static_cast<double>(lastPoint.x) - roundedCentre.x;
    double dy = static_cast<double>(lastPoint.y) - roundedCentre.y;
    double radius = std::sqrt(dx * dx + dy * dy);
    double startAngle = std::atan2(dy, dx);
    ArcMove(roundedCentre, curvemath::ClampedPoint(tableEnd), sweep);
    GVector arcEnd(roundedCentre.x + radius * std::cos(startAngle + sweep),
                   roundedCentre.y + radius * std::sin(startAngle + sweep));
    lastPoint = curvemath::ClampedPoint(arcEnd);
    ++pointCount;
    // Rounding can make the arc miss its true end. If the x and y errors together exceed
    // segLength, a line makes up the rest: an end at (0,100) instead of (0,103) is off by 3, so a
    // limit of 2 adds the line.
    if (std::fabs(lastPoint.x - tableEnd.x) + std::fabs(lastPoint.y - tableEnd.y) > segLength) {
        Point(end, kFlattenedPoint);
    }
    current = end;
    return true;
}
