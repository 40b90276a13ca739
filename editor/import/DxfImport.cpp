/*
 * Drives the import of one DXF drawing from a file, bytes or a stream. run clears the state of the
 * previous import, pulls group pairs from stream_ and passes them to ProcessPair, which tracks the
 * sections and lets the current one handle its pairs. Sections and entity readers call back with
 * layers, vertices and arcs, which are scaled, rounded and added to the curve between BeginCurve
 * and EndCurve. A point out of range sets coordinateFailed_, which stops further points, makes
 * EndCurve discard the curve and decides the outcome after the loop.
 */
#include "editor/import/DxfImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <numbers>

#include "common/core/AppUtilities.h"
#include "common/core/Messages.h"
#include "common/core/TextCompare.h"
#include "common/geometry/Rounding.h"
#include "editor/import/ImportInput.h"
#include "platform/ui/Exceptions.h"
#include "resources/editor/EditorIds.h"

namespace {

// The first bytes of a binary DXF file.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
// Ends of an open curve closer than this (micrometres, in x and in y) close it.
constexpr int64_t kClosingDistance = 10;

std::string fileErrorText(int32_t cause) {
    return FileExceptionText(CFileException(cause));
}

}  // namespace

DxfImport::DxfImport(ImportTarget& target) : FileImport(target) {}

DxfImport::~DxfImport() = default;

bool DxfImport::Import(const std::filesystem::path& path) {
    ImportInput input;
    std::string name = path.string();
    if (!input.OpenFile(path)) {
        // run, which otherwise clears the status, is not reached on this path.
        status_ = {};
        finish(DxfImportStatus::Outcome::kNotOpened, name, fileErrorText(input.ErrorCause()));
        status_.refused = true;
        return false;
    }
    return run(input, name);
}

int32_t DxfImport::AddLayer(const std::string& name, const COLORREF* color, const int32_t* lineType,
                            const int32_t* flags) {
    // Asked before the layer is added, since afterwards the name would be found either way. Only a
    // new name goes into layersAdded_, so dropping a failed import leaves the layers that were
    // there before.
    const bool known = Target().FindLayer(name) >= 0;
    const int32_t layer = FileImport::AddLayer(name, color, lineType, flags);
    if (!known) {
        layersAdded_.push_back(layer);
    }
    return layer;
}

bool DxfImport::ImportBytes(std::string_view bytes, const std::string& name) {
    ImportInput input;
    input.SetBytes(bytes);
    return run(input, name);
}

bool DxfImport::ImportStream(std::istream& stream, const std::string& name) {
    ImportInput input;
    input.SetStream(stream);
    return run(input, name);
}

bool DxfImport::run(ImportInput& input, const std::string& name) {
    for (DxfSection* section :
         {static_cast<DxfSection*>(&header_), static_cast<DxfSection*>(&classes_),
          static_cast<DxfSection*>(&tables_), static_cast<DxfSection*>(&blocks_),
          static_cast<DxfSection*>(&entities_), static_cast<DxfSection*>(&objects_)}) {
        section->importer = this;
    }
    // An import that stopped inside a table leaves its flags set. Without the reset the next
    // file's first TABLE pair would not be seen as the start of a table.
    tables_.Reset();
    currentSection_ = nullptr;
    lastVertexX_ = 0.0;
    lastVertexY_ = 0.0;
    bulge_ = 0.0;
    status_ = {};
    coordinateFailed_ = false;
    sectionOpen_ = false;
    recognised_ = false;
    endMarker_ = false;
    layersAdded_.clear();
    stream_.Reset(input);

    if (stream_.StartsWith(kBinarySentinel)) {
        finish(DxfImportStatus::Outcome::kBinary, name,
               LoadResString(editor_ids::kStrBinaryDxfNotSupported));
        status_.refused = true;
        return false;
    }
    try {
        while (stream_.NextGroup(pair_)) {
            if (!ProcessPair(pair_)) {
                break;
            }
        }
    } catch (const std::exception&) {
        // Out of memory, most likely: what reached the layers stays.
        DiscardCurve();
        return Failed(DxfImportStatus::Outcome::kUnknownError, name, StoppedCause());
    }
    // The order of these checks picks the outcome when several hold. A read error comes first
    // because it also exhausts the stream and could otherwise pass for truncated data or an
    // unknown format.
    if (input.ErrorCause() != CFileException::none) {
        return Failed(DxfImportStatus::Outcome::kReadError, name,
                      fileErrorText(input.ErrorCause()));
    }
    if (coordinateFailed_) {
        return Failed(DxfImportStatus::Outcome::kCoordinateOutOfRange, name,
                      LoadResString(editor_ids::kStrCoordinateOutOfRange));
    }
    if (!recognised_) {
        finish(DxfImportStatus::Outcome::kUnknownFormat, name,
               LoadResString(editor_ids::kStrUnknownFileFormat));
        status_.refused = true;
        return false;
    }
    // Exhausted separates data that ran out before ENDSEC from a section that refused a pair with
    // data still to come, which counts as a normal read.
    if (sectionOpen_ && !endMarker_ && stream_.Exhausted()) {
        return Failed(DxfImportStatus::Outcome::kTruncated, name,
                      fileErrorText(CFileException::endOfFile));
    }
    finish(DxfImportStatus::Outcome::kRead, name, {});
    return true;
}

bool DxfImport::Failed(DxfImportStatus::Outcome outcome, const std::string& name,
                       const std::string& cause) {
    // Nothing reached the job yet: taking what the file gave up to here would replace the job
    // with an empty one, so the file is refused as a whole instead. A curve cut off by the
    // fault is no curve of the drawing.
    const bool tookNothing = CurvesHandedOver() == 0;
    if (tookNothing) {
        DropWhatWasTaken();
    }
    finish(outcome, name, cause);
    status_.refused = tookNothing;
    return !tookNothing;
}

void DxfImport::DropWhatWasTaken() {
    DiscardCurve();
    // Appended layers only ever come last: removing from the back keeps the others' indexes.
    for (auto layer = layersAdded_.rbegin(); layer != layersAdded_.rend(); ++layer) {
        RemoveLayer(*layer);
    }
    layersAdded_.clear();
}

// The kRead outcome passes an empty cause, so a normal end shows no message. The refused flag is
// not touched here; callers set it afterwards.
void DxfImport::finish(DxfImportStatus::Outcome outcome, const std::string& name,
                       const std::string& cause) {
    status_.outcome = outcome;
    status_.line = stream_.LineNumber();
    status_.cause = cause;
    if (!cause.empty()) {
        ShowReadError(name, cause);
    }
}

// While a section is active only ENDSEC is looked at here; even an EOF pair goes to the section.
// Readers that pull pairs themselves push back the code-0 pair that stops them, so ENDSEC still
// arrives here.
bool DxfImport::ProcessPair(DxfEntity& pair) {
    if (currentSection_ != nullptr) {
        if (pair.code == 0 && pair.value == "ENDSEC") {
            currentSection_ = nullptr;
            sectionOpen_ = false;
            return true;
        }
        return currentSection_->ProcessPair(pair);
    }
    if (pair.code != 0) {
        return true;
    }
    if (pair.value == "EOF") {
        endMarker_ = true;
        return false;
    }
    if (pair.value != "SECTION") {
        return true;
    }
    return startSection(pair);
}

bool DxfImport::startSection(DxfEntity& pair) {
    // Set before the name is read, so that data ending right after SECTION counts as truncated if
    // a known section came earlier.
    sectionOpen_ = true;
    if (!stream_.NextGroup(pair) || pair.code != 2) {
        return false;
    }
    struct Known {
        const char* name;
        DxfSection* section;
    };
    const Known known[] = {
        {"HEADER", &header_}, {"CLASSES", &classes_},   {"TABLES", &tables_},
        {"BLOCKS", &blocks_}, {"ENTITIES", &entities_}, {"OBJECTS", &objects_},
    };
    for (const Known& entry : known) {
        if (EqualsIgnoringCase(pair.value, entry.name)) {
            currentSection_ = entry.section;
            recognised_ = true;
            return true;
        }
    }
    // Another section (a thumbnail image, say) ends the import; what was read stays.
    sectionOpen_ = false;
    return false;
}

void DxfImport::BeginCurve(int32_t type, bool closed) {
    FileImport::BeginCurve(type, closed);
    // A bulge left by the previous curve's last vertex would otherwise put an arc point before
    // this curve's first vertex.
    bulge_ = 0.0;
}

void DxfImport::EndCurve(std::optional<bool> closed) {
    if (coordinateFailed_) {
        DiscardCurve();
        return;
    }
    GCurve* curve = pendingCurve();
    if (curve != nullptr && curve->GetCount() >= 2) {
        GPoint first = curve->GetPoint(0);
        GPoint last = curve->GetPoint(-1);
        if (closed.has_value()) {
            if (*closed && first != last) {
                // Back in drawing units, so that a bulge on the last vertex makes the
                // closing segment an arc.
                double factor = UnitFactor();
                AddVertex(first.x / factor, first.y / factor, 0.0, kPointCorner);
                // The middle point of a closing arc can lie out of range even when both of its
                // ends fit.
                if (coordinateFailed_) {
                    DiscardCurve();
                    return;
                }
            }
            curve->SetClosed(*closed);
        } else {
            // Both gaps must be below 10: gaps of 9 and 9 close the curve, 0 and 10 leave it open.
            // They are taken in 64 bits, where ends far apart cannot overflow.
            curve->SetClosed(std::llabs(int64_t{first.x} - last.x) < kClosingDistance &&
                             std::llabs(int64_t{first.y} - last.y) < kClosingDistance);
        }
    }
    FileImport::EndCurve();
}

void DxfImport::SelectLayerNamed(std::string_view name) {
    // The view is valid only until the next read from the stream, so the name is copied.
    layerName_.assign(name);
    SelectLayer(layerName_);
}

void DxfImport::OpenPendingCurve() {
    if (GCurve* curve = pendingCurve()) {
        curve->SetClosed(false);
    }
}

double DxfImport::SplineTolerance() const {
    // With a segment length of 20 and a unit factor of 1000 this gives 20 / 1000 * 0.5 = 0.01
    // drawing units.
    return segmentLength_ / UnitFactor() * 0.5;
}

void DxfImport::AddVertex(double x, double y, double bulge, int32_t type) {
    if (coordinateFailed_) {
        return;
    }
    // A bulge belongs to the segment that starts at its vertex, so the arc can be worked out only
    // now that the segment's end is known, and before the last vertex moves on to this point.
    if (std::fabs(bulge_) >= kMinBulge) {
        AddBulgeMiddle(x, y);
    }
    lastVertexX_ = x;
    lastVertexY_ = y;
    bulge_ = bulge;
    addScaledPoint(x, y, type);
}

void DxfImport::AddBulgeMiddle(double x, double y) {
    double b = bulge_;
    double cx = x - lastVertexX_;
    double cy = y - lastVertexY_;
    double d = std::sqrt(cx * cx + cy * cy);
    // The bulge is the tangent of a quarter of the arc's angle, which gives the radius from the
    // chord length d. From (0, 0) to (2, 0) with a bulge of 1, d is 2, r is 1, the arc's height s
    // is 1 and the middle lands at (1, -1).
    double r = std::fabs((1.0 / b + b) * d * 0.25);
    // For a half circle r * r equals d * d / 4 up to rounding, which must not leave a
    // negative number under the root.
    double s = r - std::sqrt(std::max(0.0, r * r - d * d * 0.25));
    // Coincident vertices have no direction. Zeros avoid the division by 0 and leave the middle
    // point on the vertex itself.
    double ux = d > 0.0 ? cx / d : 0.0;
    double uy = d > 0.0 ? cy / d : 0.0;
    double nx = -uy;
    double ny = ux;
    // Beyond a bulge of 1 the arc is more than a half circle.
    double h = std::fabs(b) <= 1.0 ? s : 2.0 * r - s;
    double mx;
    double my;
    // (nx, ny) points to the left of the direction of travel. A positive bulge runs
    // counter-clockwise, so its arc lies on the right and the offset is subtracted.
    if (b >= 0.0) {
        mx = lastVertexX_ + cx / 2.0 - h * nx;
        my = lastVertexY_ + cy / 2.0 - h * ny;
    } else {
        mx = lastVertexX_ + cx / 2.0 + h * nx;
        my = lastVertexY_ + cy / 2.0 + h * ny;
    }
    addScaledPoint(mx, my, kPointArc);
    bulge_ = 0.0;
}

void DxfImport::AddArc(double cx, double cy, double r, double a0, double a1) {
    if (coordinateFailed_) {
        return;
    }
    // The plain mean lies opposite the arc when the arc passes 0 degrees. From 350 to 10 it is
    // 180, which is below a0, so it becomes 360 and then wraps to 0.
    double am = (a0 + a1) / 2.0;
    if (am < a0) {
        am += 180.0;  // the arc passes 0 degrees
    }
    if (am >= 360.0) {
        am -= 360.0;
    }
    double factor = UnitFactor();
    double centreX = cx * factor;
    double centreY = cy * factor;
    double radius = r * factor;
    const struct {
        double angle;
        int32_t type;
    } points[] = {{a0, kPointCorner}, {am, kPointArc}, {a1, kPointCorner}};
    for (const auto& point : points) {
        double alpha = std::numbers::pi * point.angle * (1.0 / 180.0);
        int32_t x = 0;
        int32_t y = 0;
        if (!TryRoundHalfAway(centreX + radius * std::cos(alpha), x) ||
            !TryRoundHalfAway(centreY + radius * std::sin(alpha), y)) {
            coordinateFailed_ = true;
            return;
        }
        AddPoint(x, y, point.type, 0);
    }
}

void DxfImport::addScaledPoint(double x, double y, int32_t type) {
    double factor = UnitFactor();
    int32_t scaledX = 0;
    int32_t scaledY = 0;
    if (!TryRoundHalfAway(x * factor, scaledX) || !TryRoundHalfAway(y * factor, scaledY)) {
        // The failure is only recorded here. EndCurve then discards the curve with the points it
        // already has, and the entities section ends the import.
        coordinateFailed_ = true;
        return;
    }
    AddPoint(scaledX, scaledY, type, 0);
}
