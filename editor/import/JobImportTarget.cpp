/*
 * Passes an importer's calls on to the layers of the job, so changes reach the job at once and not
 * when the import ends. Layers are named by index, which must be valid at the time of the call.
 * The one state kept here is curvesAdded_, by which the import command recognises a drawing with
 * nothing to cut.
 */
#include "editor/import/JobImportTarget.h"

#include "common/geometry/GCurve.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"

int32_t JobImportTarget::FindLayer(const std::string& name) const {
    return job_.layers.FindLayer(name);
}

int32_t JobImportTarget::GetLayer(const std::string& name, const COLORREF* color,
                                  const int32_t* lineType, const int32_t* flags) {
    return job_.layers.GetLayer(name, color, lineType, flags);
}

bool JobImportTarget::HasCurveTree(int32_t layer) const {
    return job_.layers.GetAt(layer)->HasCurves();
}

void JobImportTarget::AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) {
    // The layer takes over the raw pointer, so the curve must not be deleted here as well.
    job_.layers.GetAt(layer)->AddCurve(curve.release());
    ++curvesAdded_;
}

// Copied field by field. A value added to ImportLayerSettings must be added here and in
// SetLayerSettings, or copying a layer's settings loses it.
ImportLayerSettings JobImportTarget::GetLayerSettings(int32_t layer) const {
    const Layer& source = *job_.layers.GetAt(layer);
    ImportLayerSettings settings;
    settings.Color = source.Color;
    settings.LineType = source.LineType;
    settings.Flags = source.Flags;
    settings.Pen = source.Pen;
    settings.Velocity = source.Velocity;
    settings.Velocity2 = source.Velocity2;
    settings.Acceleration = source.Acceleration;
    settings.Acceleration2 = source.Acceleration2;
    settings.Pressure = source.Pressure;
    settings.ZUp = source.ZUp;
    settings.ZDown = source.ZDown;
    settings.Wait1 = source.Wait1;
    settings.Wait2 = source.Wait2;
    settings.Wait3 = source.Wait3;
    settings.Wait4 = source.Wait4;
    settings.Tool = source.Tool;
    settings.LaserPower = source.LaserPower;
    settings.MinimalLaser = source.MinimalLaser;
    settings.LaserFrequency = source.LaserFrequency;
    return settings;
}

// Overwrites every listed value, so a reader that wants to change just one starts from
// GetLayerSettings. The layer's name and curves are not touched.
void JobImportTarget::SetLayerSettings(int32_t layer, const ImportLayerSettings& settings) {
    Layer& target = *job_.layers.GetAt(layer);
    target.Color = settings.Color;
    target.LineType = settings.LineType;
    target.Flags = settings.Flags;
    target.Pen = settings.Pen;
    target.Velocity = settings.Velocity;
    target.Velocity2 = settings.Velocity2;
    target.Acceleration = settings.Acceleration;
    target.Acceleration2 = settings.Acceleration2;
    target.Pressure = settings.Pressure;
    target.ZUp = settings.ZUp;
    target.ZDown = settings.ZDown;
    target.Wait1 = settings.Wait1;
    target.Wait2 = settings.Wait2;
    target.Wait3 = settings.Wait3;
    target.Wait4 = settings.Wait4;
    target.Tool = settings.Tool;
    target.LaserPower = settings.LaserPower;
    target.MinimalLaser = settings.MinimalLaser;
    target.LaserFrequency = settings.LaserFrequency;
}

const ToolList& JobImportTarget::Tools() const {
    return job_.tools;
}

void JobImportTarget::AddCircle(int32_t layer, int32_t x, int32_t y, int32_t size) {
    job_.layers.GetAt(layer)->AddCircle(x, y, size);
    // A circle counts as a curve, so a drawing of registration marks alone is not taken for an
    // empty one.
    ++curvesAdded_;
}

// curvesAdded_ is not lowered: it tells how many curves were added, not how many are still there.
// Indexes a caller holds for later layers must be lowered by one.
void JobImportTarget::RemoveLayer(int32_t layer) {
    job_.layers.RemoveAt(layer);
}
