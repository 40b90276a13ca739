#pragma once

// What an importer feeds: the layers of a job and the curves on them. JobImportTarget
// implements it over the job's layers; the importers know nothing else of the document.
#include <cstdint>
#include <memory>
#include <string>

#include "common/plotter/ToolList.h"
#include "platform/ui/CDCTypes.h"

class GCurve;

// The values of a layer besides its name and curves: what a new layer of the job starts with,
// what copying a layer's settings copies, and what a reader may set (the HPGL parameter
// commands, the GDC camera layer). The names are the layer's own fields.
struct ImportLayerSettings {
    COLORREF Color = 0;
    int32_t LineType = 0;
    int32_t Flags = 0;
    int32_t Pen = 1;
    int32_t Velocity = 500;
    int32_t Velocity2 = 1000;
    int32_t Acceleration = 2;
    int32_t Acceleration2 = 4;
    int32_t Pressure = 500;
    int32_t ZUp = 1000;
    int32_t ZDown = 200;
    int32_t Wait1 = 10;
    int32_t Wait2 = 10;
    int32_t Wait3 = 10;
    int32_t Wait4 = 10;
    std::string Tool;
    int32_t LaserPower = 100000;
    int32_t MinimalLaser = 0;
    int32_t LaserFrequency = 2000;
    bool operator==(const ImportLayerSettings&) const = default;
};

class ImportTarget {
public:
    virtual ~ImportTarget() = default;

    // Index of the first layer whose name equals name without regard to letter case; -1 when
    // there is none.
    virtual int32_t FindLayer(const std::string& name) const = 0;
    // Index of the layer of that name (found as FindLayer does), appended with default
    // values when there is none. Each value given is then stored into that layer.
    virtual int32_t GetLayer(const std::string& name, const COLORREF* color,
                             const int32_t* lineType, const int32_t* flags) = 0;
    // Whether the layer has a curve tree yet (a layer that never held a curve has none).
    virtual bool HasCurveTree(int32_t layer) const = 0;
    // Takes the curve and inserts it into the layer's curve tree by nesting, making the tree
    // first when the layer has none.
    virtual void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) = 0;

    // The layer's values besides name and curves, and setting them all at once (copying one
    // layer's settings to another is the one read, then the other write).
    virtual ImportLayerSettings GetLayerSettings(int32_t layer) const = 0;
    virtual void SetLayerSettings(int32_t layer, const ImportLayerSettings& settings) = 0;
    // The job's tool list, in list order.
    virtual const ToolList& Tools() const = 0;
    // Adds a closed circle of that diameter around (x, y) to the layer: a registration mark.
    virtual void AddCircle(int32_t layer, int32_t x, int32_t y, int32_t size) = 0;
    // Deletes the layer with its curves; the layers after it move up one index.
    virtual void RemoveLayer(int32_t layer) = 0;
};
