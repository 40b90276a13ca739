#pragma once

// The ordered list of a job's layers: the order of the layer list and the order in which
// production cuts them. The list owns its layers. Every index given to an operation is
// checked: one outside 0 .. count − 1 raises CInvalidArgException (thrown as a pointer, as
// the framework's exceptions are), never touches memory.
//
// Layer scope rule, for every operation with selectedLayersOnly: with it set and at least
// one layer selected, only the selected layers take part; with no layer selected, every
// layer does. Layers without curves are skipped; the others are visited in list order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GRect.h"
#include "editor/document/Layer.h"

class CArchive;
class CorvaneData;
class GCurveTree;

class Layers {
public:
    Layers() = default;
    virtual ~Layers() = default;
    Layers(const Layers&) = delete;
    Layers& operator=(const Layers&) = delete;

    int32_t GetSize() const { return static_cast<int32_t>(layers_.size()); }
    bool IsEmpty() const { return layers_.empty(); }
    Layer* GetAt(int32_t index) const;
    Layer* operator[](int32_t index) const { return GetAt(index); }
    // Appends the layer (taking it over) and returns its index.
    int32_t Add(std::unique_ptr<Layer> layer);
    // Inserts the layer before index (the count appends).
    void InsertAt(int32_t index, std::unique_ptr<Layer> layer);
    // Deletes the layer at index with its curves.
    void RemoveAt(int32_t index);
    // Takes the layer at index out of the list and hands it to the caller.
    std::unique_ptr<Layer> Detach(int32_t index);

    // The index of the first layer whose name equals name without regard to case, or −1.
    int32_t FindLayer(const std::string& name) const;
    // The layer of that name, appended as Layer(name, 0, 0, 0) when there is none; each value
    // given (not null) is then stored into it.
    int32_t GetLayer(const std::string& name, const uint32_t* color, const int32_t* lineType,
                     const int32_t* flags);
    // GetLayer with a name made unique: "Outline", then "Outline 1", "Outline 2", ...
    int32_t AddUniqueLayer(const std::string& name, const uint32_t* color, const int32_t* lineType,
                           const int32_t* flags);
    // With curvesOnly deletes every layer's curves and keeps the layers; else deletes every
    // layer.
    void RemoveAll(bool curvesOnly);

    // Tree operations on every layer with curves; a tree left without curves is deleted.
    void RemoveSmallCurves(int32_t size);
    void ConnectCurves(int32_t distance);
    void OrientContours(int32_t value, bool alternate);

    int32_t GetSelectedLayerCount() const;
    // The layers in scope, in list order (see the rule above).
    std::vector<int32_t> LayersInScope(bool selectedLayersOnly) const;

    // The number of curves of the layers in scope, only those selected in data with
    // selectedCurvesOnly, only open ones with openOnly; *pointsOut (when given) their points.
    int32_t GetSelectedCurveCount(bool selectedLayersOnly, bool selectedCurvesOnly, bool openOnly,
                                  const CorvaneData* data, int32_t* pointsOut) const;
    // A new tree (owned by the caller) with point-only copies of the chosen curves.
    GCurveTree* VectorCopyCurves(bool selectedLayersOnly, bool selectedCurvesOnly,
                                 const CorvaneData* data) const;
    // The curve hit at (x, y) in the layers in scope (selected layers), or none. *distance is
    // the running best distance, lowered by every hit; tolerance is the segment length of the
    // flattened outlines. An open curve hit first stays; of two closed curves the one lying
    // inside the other wins, else the later one.
    GCurveTree* FindCurve(int32_t x, int32_t y, double* distance, double tolerance) const;
    // The first node with that curve number, layers in list order.
    GCurveTree* FindCurveById(uint32_t number) const;
    // Selects (with toggle: flips) the curves of the layers in scope whose point rectangle
    // lies inside rect.
    void SelectWithin(const GRect& rect, bool toggle, CorvaneData* data) const;
    // Moves the curves of layer source that are selected in data into layer target (deletes
    // them when target < 0), re-nesting them there. Unselected curves inside a moved curve
    // stay on the source layer, nested again there.
    void MoveToLayer(int32_t source, int32_t target, const CorvaneData* data);
    // MoveToLayer(i, target, data) for every layer i in scope other than target.
    void MoveSelectedToLayer(int32_t target, const CorvaneData* data);
    // Reverses the chosen curves.
    void InvertCurveDirection(bool selectedLayersOnly, bool selectedCurvesOnly,
                              const CorvaneData* data);
    // The union of the point rectangles of the chosen curves (all zero when there are none),
    // into *out and as the result.
    GRect GetOutsideRect(GRect* out, bool selectedLayersOnly, bool selectedCurvesOnly,
                         const CorvaneData* data) const;

    // The job document stream (JobFile.cpp): "Count" and the layer blocks (the caller writes
    // the enclosing markers; withoutCurves leaves the curves out), or reading layer blocks,
    // appended to the list, up to "Block Layers End". False after a format error (message
    // 1053).
    bool Serialize(CArchive& archive, bool withoutCurves);

private:
    void CheckIndex(int32_t index) const;

    std::vector<std::unique_ptr<Layer>> layers_;
};
