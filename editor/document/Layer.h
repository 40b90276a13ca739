#pragma once

// A layer of a job: a named, coloured group of curves with the cutting parameters that
// production sends to the table before the layer's curves, and the name of the tool that
// turns those parameters into commands. The curves are held in one containment tree, which
// exists exactly while the layer has curves: every operation that can empty the tree deletes
// it, so "has curves" and "has a tree" never differ.
#include <cstdint>
#include <memory>
#include <string>

#include "common/geometry/GCurveTree.h"

class CArchive;
class CorvaneData;
class GCurve;
class Tool;

class Layer {
public:
    // The given name, colour (0x00BBGGRR), line type and flags; every other field at its
    // default, not selected, no curves.
    Layer(std::string name, uint32_t color, int32_t lineType, int32_t flags);
    // A copy of source under another name: not selected, then CopyFrom(source, withCurves).
    Layer(const Layer& source, std::string name, bool withCurves);
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Copies the colour, line type, flags, cutting parameters and tool (not the name or the
    // selection). With withCurves and a source that has curves, the tree becomes a deep copy
    // with new curve numbers; a tree the layer had before is deleted first.
    void CopyFrom(const Layer& source, bool withCurves);

    // Inserts the curve by nesting and takes it over; the new node, or none when the curve
    // was not taken (none given, no points, no memory), in which case it is deleted.
    GCurveTree* AddCurve(GCurve* curve);
    // Inserts the node with its curve and nested nodes by nesting and takes it over. A ring
    // head brings all of its ring and is deleted; a node without curve is deleted.
    void AddCurveTree(GCurveTree* node);
    // Adds a registration-mark circle of that diameter around (x, y): four points, two of
    // them arc middle points, so that the closed curve is a full circle.
    GCurveTree* AddCircle(int32_t x, int32_t y, int32_t size);

    std::string GetToolName() const { return Tool; }
    // The first tool of the job's list whose name equals Tool without regard to case.
    ::Tool* FindTool(const CorvaneData* data) const;

    bool HasCurves() const { return CurveTree != nullptr; }
    // A token that lives exactly as long as this layer: whoever keeps it weakly can tell later
    // whether the layer still exists without holding a pointer that may dangle.
    std::weak_ptr<const int> Identity() const { return identity_; }
    // Deletes the tree (with every curve) when it holds no curve any more.
    void DeleteTreeIfEmpty();
    // Deletes the tree with every curve.
    void DeleteCurves() { CurveTree.reset(); }

    // The job document stream (JobFile.cpp). Writing: the layer's pairs and, unless
    // withoutCurves, its curve block; reading: its pairs and curves up to "Block Layer End".
    // False after a format error (message 1053).
    bool Serialize(CArchive& archive, bool withoutCurves);
    // The layer's curve blocks, or reading them up to "Block CurveTree End".
    bool SerializeCurveTree(CArchive& archive);
    // The rest of one curve block into curve; selected starts false and number −1.
    bool ReadCurve(CArchive& archive, GCurve* curve, bool& selected, int32_t& number);

    std::string Name;  // compared without regard to case everywhere
    uint32_t Color;    // 0x00BBGGRR
    int32_t LineType;  // kept and stored, not interpreted here
    int32_t Flags;     // kept and stored, not interpreted here
    uint8_t Selected = 0;
    // The head of the layer's curve tree; none while the layer has no curves.
    std::unique_ptr<GCurveTree> CurveTree;
    int32_t Pen = 1;
    int32_t Velocity = 500;         // mm/s (a router takes it as in/min)
    int32_t Velocity2 = 1000;       // second speed
    int32_t Acceleration = 2;       // a router takes it as the spindle speed
    int32_t Acceleration2 = 4;      // second acceleration
    int32_t Pressure = 500;         // knife pressure, grams
    int32_t ZUp = 1000;             // units of 10 micrometres
    int32_t ZDown = 200;            // units of 10 micrometres
    int32_t Wait1 = 10;             // ms before pen down
    int32_t Wait2 = 10;             // ms after pen down
    int32_t Wait3 = 10;             // ms before pen up
    int32_t Wait4 = 10;             // ms after pen up
    std::string Tool;               // the name of the layer's tool
    int32_t LaserPower = 100000;    // thousandths of a percent
    int32_t MinimalLaser = 0;       // thousandths of a percent
    int32_t LaserFrequency = 2000;  // Hz

private:
    std::shared_ptr<const int> identity_ = std::make_shared<const int>(0);
    // The tree head, made now when the layer has none; none when memory runs out.
    GCurveTree* EnsureTree();
};

// True when the two layer names are the same without regard to letter case.
bool SameLayerName(const std::string& a, const std::string& b);

// The first tool of the job's list with that name (compared without regard to case), or none.
Tool* FindToolNamed(const CorvaneData* data, const std::string& name);
