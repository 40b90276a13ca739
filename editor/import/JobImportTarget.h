#pragma once

// The importers' target over a job: its layers (Layers, Layer) and its tool list. The import
// command hands one to the importer it makes.
#include <cstdint>
#include <memory>
#include <string>

#include "editor/import/ImportTarget.h"

class CorvaneData;

class JobImportTarget : public ImportTarget {
public:
    explicit JobImportTarget(CorvaneData& job) : job_(job) {}

    int32_t FindLayer(const std::string& name) const override;
    int32_t GetLayer(const std::string& name, const COLORREF* color, const int32_t* lineType,
                     const int32_t* flags) override;
    bool HasCurveTree(int32_t layer) const override;
    void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) override;
    ImportLayerSettings GetLayerSettings(int32_t layer) const override;
    void SetLayerSettings(int32_t layer, const ImportLayerSettings& settings) override;
    const ToolList& Tools() const override;
    void AddCircle(int32_t layer, int32_t x, int32_t y, int32_t size) override;
    void RemoveLayer(int32_t layer) override;

    // The curves (registration marks included) handed to the job so far.
    uint64_t CurvesAdded() const { return curvesAdded_; }

private:
    CorvaneData& job_;
    uint64_t curvesAdded_ = 0;
};
