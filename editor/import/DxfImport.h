#pragma once

// The reader of ASCII DXF drawings. It follows the sections of the file, makes a layer of
// every entry of the LAYER table and a curve of every POLYLINE, LWPOLYLINE, LINE, ARC,
// CIRCLE, ELLIPSE and SPLINE of the ENTITIES section; everything else is read and dropped.
// Geometry is taken in the XY plane, in drawing units times the unit factor, rounded half
// away from zero to whole micrometres.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/import/DxfGroupStream.h"
#include "editor/import/DxfSections.h"
#include "editor/import/FileImport.h"

class ImportInput;

// How the last import ended.
struct DxfImportStatus {
    enum class Outcome : int32_t {
        kRead = 0,                  // up to the end marker, the end of the data, or a stop the
                                    // format allows (an unknown section, a malformed table)
        kTruncated = 1,             // the data ended inside a section: what was read stays
        kReadError = 2,             // reading failed part way: what was read stays
        kCoordinateOutOfRange = 3,  // stopped at an entity whose point is out of range
        kUnknownError = 4,          // stopped by an unexpected failure (out of memory)
        kNotOpened = 5,             // refused: the file could not be opened
        kBinary = 6,                // refused: a binary DXF file
        kUnknownFormat = 7,         // refused: no DXF section at all
    };

    Outcome outcome = Outcome::kRead;
    uint64_t line = 0;  // the last line read
    std::string cause;  // the cause shown under "Error reading", empty when nothing was shown
    // Import returned false: the file was refused whole (outcomes from kNotOpened on), or it
    // failed before a single curve was taken from it.
    bool refused = false;

    bool Refused() const { return refused; }
};

class DxfImport : public FileImport {
public:
    // Production segment length in micrometres until the caller sets the job's.
    static constexpr int32_t kDefaultSegmentLength = 20;
    // A bulge smaller than this in magnitude is a straight segment.
    static constexpr double kMinBulge = 4.440892098500626e-16;

    explicit DxfImport(ImportTarget& target);
    ~DxfImport() override;

    bool Import(const std::filesystem::path& path) override;
    int32_t AddLayer(const std::string& name, const COLORREF* color = nullptr,
                     const int32_t* lineType = nullptr, const int32_t* flags = nullptr) override;
    // The same for bytes in memory or a stream; name stands for the file in messages.
    bool ImportBytes(std::string_view bytes, const std::string& name);
    bool ImportStream(std::istream& stream, const std::string& name);
    const DxfImportStatus& Status() const { return status_; }

    void BeginCurve(int32_t type, bool closed) override;
    // With a closed flag that is set, a curve whose ends differ gets a closing vertex (an arc
    // when the last vertex has a bulge); without one a curve is closed when its ends lie less
    // than 10 micrometres apart.
    void EndCurve(std::optional<bool> closed = std::nullopt) override;
    // Handles one pair of the file; false ends the import.
    virtual bool ProcessPair(DxfEntity& pair);

    // Adds a vertex in drawing units, preceded by the middle point of the arc from the last
    // vertex when that vertex had a bulge.
    void AddVertex(double x, double y, double bulge, int32_t type);
    // Adds the arc's start, middle and end points (degrees, counter-clockwise from a0 to a1).
    void AddArc(double cx, double cy, double r, double a0, double a1);

    // The production segment length (micrometres) that sets the spline tolerance.
    void SetSegmentLength(int32_t length) { segmentLength_ = length; }
    // Half the segment length, in drawing units.
    double SplineTolerance() const;
    // Whether a point out of range has stopped the import; entity readers then stop early.
    bool CoordinateFailed() const { return coordinateFailed_; }
    DxfGroupStream& Stream() { return stream_; }
    // A pair for the entity readers to read into (one reader reads at a time).
    DxfEntity& ScratchPair() { return scratch_; }
    // SelectLayer for a name seen in the stream. Drawings name the same layer entity after
    // entity: that name selects its layer again without a lookup while no layer is added.
    void SelectLayerNamed(std::string_view name);
    // Clears the pending curve's closed flag.
    void OpenPendingCurve();

private:
    bool run(ImportInput& input, const std::string& name);
    // Adds the point times the unit factor; out of range it stops the import instead.
    void addScaledPoint(double x, double y, int32_t type);
    // Adds the middle point of the bulge arc from the last vertex to (x, y) as a three-point
    // arc's middle point; the bulge is used up.
    void AddBulgeMiddle(double x, double y);
    bool startSection(DxfEntity& pair);
    void finish(DxfImportStatus::Outcome outcome, const std::string& name,
                const std::string& cause);
    // Ends a read that stopped at a fault: accepted when a curve was taken before it, else
    // refused with nothing left behind.
    bool Failed(DxfImportStatus::Outcome outcome, const std::string& name,
                const std::string& cause);
    // Drops the pending curve and the layers this import appended.
    void DropWhatWasTaken();

    DxfHeaderSection header_;
    DxfClassesSection classes_;
    DxfTablesSection tables_;
    DxfBlocksSection blocks_;
    DxfEntitiesSection entities_;
    DxfObjectsSection objects_;
    DxfSection* currentSection_ = nullptr;
    double lastVertexX_ = 0.0;
    double lastVertexY_ = 0.0;
    double bulge_ = 0.0;

    DxfGroupStream stream_;
    DxfEntity pair_;
    DxfEntity scratch_;
    DxfImportStatus status_;
    int32_t segmentLength_ = kDefaultSegmentLength;
    bool coordinateFailed_ = false;
    bool sectionOpen_ = false;          // a SECTION began and its ENDSEC has not come
    bool recognised_ = false;           // a known section began: the file is a DXF file
    bool endMarker_ = false;            // the EOF pair was read
    std::vector<int32_t> layersAdded_;  // the layers this import appended, in order
    std::string layerName_;             // the name last given to SelectLayerNamed
};
