#pragma once

// What an importer feeds: the layers of a job and the curves on them. The job document
// implements it over its layers; the importers know nothing else of the document.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/CDCTypes.h"

class GCurve;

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
};
