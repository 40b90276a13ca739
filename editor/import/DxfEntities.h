#pragma once

// The records of one LAYER table entry and of the DXF entities that become curves. Each reader
// is called right after the entity's code-0 pair and consumes the entity's pairs up to the
// next code-0 pair, which it pushes back, or to the end of the data. Pairs with codes a record
// does not read are dropped; so are values read but not used for the curve (z, widths,
// thickness, colours, extrusion).
#include <cstdint>
#include <string>

class DxfImport;

// One entry of the LAYER table.
class DxfLayer {
public:
    explicit DxfLayer(DxfImport& importer) : importer(importer) {}
    // False for a group code an entry may not carry; the pair is consumed and the rest of
    // the entry is left to the table.
    bool Read();

    std::string name;      // 2
    std::string handle;    // 5
    std::string lineType;  // 6
    int32_t colour = 0;    // 62
    int32_t flags = 0;     // 70
    std::string subclass;  // 100
    DxfImport& importer;
};

// One VERTEX of a POLYLINE. Its layer is stored only: the polyline's layer holds the curve.
class DxfVertex {
public:
    explicit DxfVertex(DxfImport& importer) : importer(importer) {}
    bool Read();

    std::string layer;   // 8
    double x = 0.0;      // 10
    double y = 0.0;      // 20
    double bulge = 0.0;  // 42
    int32_t flags = 0;   // 70
    DxfImport& importer;
};

// POLYLINE (with its VERTEX entities up to SEQEND) and LWPOLYLINE.
class DxfPolyline {
public:
    explicit DxfPolyline(DxfImport& importer) : importer(importer) {}
    bool Read();
    bool ReadLightweight();
    bool IsClosed() const { return (flags & 1) != 0; }

    std::string layer;   // 8
    double x = 0.0;      // 10
    double y = 0.0;      // 20
    double bulge = 0.0;  // 42 (LWPOLYLINE)
    int32_t flags = 0;   // 70
    DxfImport& importer;
};

class DxfLine {
public:
    explicit DxfLine(DxfImport& importer) : importer(importer) {}
    bool Read();

    double startX = 0.0, startY = 0.0;  // 10, 20
    double endX = 0.0, endY = 0.0;      // 11, 21
    DxfImport& importer;
};

class DxfArc {
public:
    explicit DxfArc(DxfImport& importer) : importer(importer) {}
    bool Read();

    double centreX = 0.0, centreY = 0.0;  // 10, 20
    double radius = 0.0;                  // 40
    double startAngle = 0.0;              // 50, degrees
    double endAngle = 0.0;                // 51, degrees
    DxfImport& importer;
};

class DxfCircle {
public:
    explicit DxfCircle(DxfImport& importer) : importer(importer) {}
    bool Read();

    double centreX = 0.0, centreY = 0.0;  // 10, 20
    double radius = 0.0;                  // 40
    DxfImport& importer;
};

class DxfEllipse {
public:
    explicit DxfEllipse(DxfImport& importer) : importer(importer) {}
    bool Read();

    double centreX = 0.0, centreY = 0.0;  // 10, 20
    double axisX = 0.0, axisY = 0.0;      // 11, 21: major axis end, relative to the centre
    double ratio = 0.0;                   // 40: minor axis / major axis
    double start = 0.0;                   // 41, radians
    double end = 0.0;                     // 42, radians
    DxfImport& importer;

private:
    void addFullEllipse();
    void addArc(double to, double sweep);
};
