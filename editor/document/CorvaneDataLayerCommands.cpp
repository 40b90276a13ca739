// The layer commands of the document data: the tool check before production, editing several
// layers at once, adding a layer and copying layers.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/core/Messages.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/Constants.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

constexpr const char* kNewLayerName = "New Layer";

// The layers a layer command works on: the selected ones, or every layer when none is
// selected. Layers without curves take part: they can be edited and copied like any other.
std::vector<int32_t> LayersOfCommand(const Layers& layers) {
    std::vector<int32_t> chosen;
    const bool all = layers.GetSelectedLayerCount() == 0;
    for (int32_t i = 0; i < layers.GetSize(); ++i) {
        if (all || layers.GetAt(i)->Selected != 0) {
            chosen.push_back(i);
        }
    }
    return chosen;
}

// Keeps a value the layers share; one that differs becomes the unchanged marker.
template <class T>
void KeepCommon(T& common, const T& value, const T& unchanged) {
    // Once the marker is in place it stays: velocities 50, 80, 50 give 50, then −1, and the third
    // value differs from −1 and sets it again.
    if (common != value) {
        common = unchanged;
    }
}

// Takes a value from the template unless it is the unchanged marker.
template <class T>
void TakeChanged(T& value, const T& fromTemplate, const T& unchanged) {
    if (fromTemplate != unchanged) {
        value = fromTemplate;
    }
}

// The numbered layer values the multi-layer edit handles alike, as pointers to members.
constexpr int32_t Layer::*kNumbers[] = {
    &Layer::LineType,      &Layer::Flags,          &Layer::Pen,
    &Layer::Velocity,      &Layer::Velocity2,      &Layer::Acceleration,
    &Layer::Acceleration2, &Layer::Pressure,       &Layer::ZUp,
    &Layer::ZDown,         &Layer::Wait1,          &Layer::Wait2,
    &Layer::Wait3,         &Layer::Wait4,          &Layer::LaserPower,
    &Layer::MinimalLaser,  &Layer::LaserFrequency,
};
// This value cannot be given to several layers at once, because TakeChanged reads it as "leave
// each layer as it is". The same holds for the colour marker below.
constexpr int32_t kUnchangedNumber = -1;
constexpr uint32_t kUnchangedColor = 0;

}  // namespace

// Splits trailing digits off a name: "Cut 12" gives "Cut" and 12, "A007" gives "A" and 7, and "12"
// gives an empty base and 12. A name without trailing digits comes back whole with number 0.
void SplitLayerNumber(const std::string& name, std::string& base, int64_t& number) {
    size_t p = name.size();
    while (p > 0 && name[p - 1] >= '0' && name[p - 1] <= '9') {
        --p;
    }
    // Set first, so that both early returns below leave the whole name and 0.
    base = name;
    number = 0;
    if (p == name.size()) {
        return;
    }
    int64_t value = 0;
    for (size_t i = p; i < name.size(); ++i) {
        value = value * 10 + (name[i] - '0');
        // Tested after each digit, so value never comes near the 64-bit limit however many digits
        // follow. "Cut 3000000000" is treated as a name without a number.
        if (value > std::numeric_limits<int32_t>::max()) {
            return;
        }
    }
    number = value;
    base = name.substr(0, p);
    // Only one space is removed, the one CopyLayers puts back between base and number.
    if (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
}

bool CorvaneData::CheckLayerTools(bool selectedOnly) {
    std::vector<std::string> lacking;
    for (int32_t index : layers.LayersInScope(selectedOnly)) {
        const Layer* layer = layers.GetAt(index);
        if (FindToolNamed(this, layer->Tool) == nullptr) {
            lacking.push_back(layer->Name);
        }
    }
    // Also true when no layer is in scope.
    if (lacking.empty()) {
        return true;
    }
    std::string text = LoadResString(lacking.size() == 1 ? kStrLayerLacksTool : kStrLayersLackTool);
    text += "\n";
    for (const std::string& name : lacking) {
        text += name + "\n";
    }
    text += "\n" + LoadResString(kStrCorrectBeforeProducing);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CorvaneData::EditLayers() {
    if (layers.GetSelectedLayerCount() == 1) {
        for (int32_t i = 0; i < layers.GetSize(); ++i) {
            if (layers.GetAt(i)->Selected != 0) {
                EditLayer(layers.GetAt(i), true, "");
                break;
            }
        }
        // Sent after a cancelled dialog too.
        FinishWithHint(view_hints::kChanged);
        return;
    }
    const std::vector<int32_t> chosen = LayersOfCommand(layers);
    if (chosen.empty()) {
        return;
    }
    // A template that never joins the document's layers. It starts with the values of the first
    // chosen layer, and each value on which the others differ is then replaced by its marker.
    Layer common(LoadResString(kStrMultipleLayers), 0, 0, 0);
    common.CopyFrom(*layers.GetAt(chosen.front()), false);
    for (int32_t index : chosen) {
        const Layer& layer = *layers.GetAt(index);
        KeepCommon(common.Color, layer.Color, kUnchangedColor);
        for (int32_t Layer::*number : kNumbers) {
            KeepCommon(common.*number, layer.*number, kUnchangedNumber);
        }
        KeepCommon(common.Tool, layer.Tool, std::string());
    }
    if (EditLayer(&common, false, "")) {
        // Only colour, numbers and tool are copied back; a name typed in the dialog stays in the
        // template, so the layers keep their own names.
        for (int32_t index : chosen) {
            Layer& layer = *layers.GetAt(index);
            TakeChanged(layer.Color, common.Color, kUnchangedColor);
            for (int32_t Layer::*number : kNumbers) {
                TakeChanged(layer.*number, common.*number, kUnchangedNumber);
            }
            TakeChanged(layer.Tool, common.Tool, std::string());
        }
    }
    FinishWithHint(view_hints::kChanged);
}

void CorvaneData::AddLayer() {
    std::string name = kNewLayerName;
    // Tries "New Layer", then "New Layer 1", "New Layer 2" and so on until a name is free.
    for (int32_t n = 1; layers.FindLayer(name) >= 0; ++n) {
        name = std::string(kNewLayerName) + " " + std::to_string(n);
    }
    auto layer = std::make_unique<Layer>(name, 0u, 0, 0);
    // Remembered to tell whether EditLayer really left a record on the stack; if the top is
    // unchanged, there is nothing to take back.
    Undo* before = TopUndo();
    if (!EditLayer(layer.get(), true, kNewLayerName)) {
        return;
    }
    // The edit recorded the whole job; the new layer is recorded as added instead.
    if (TopUndo() != before) {
        // Must come before the layer is added: it is still outside the document, so undoing the
        // whole job leaves it and its edited values untouched.
        PerformUndo(false);
    }
    const int32_t index = layers.Add(std::move(layer));
    AddUndo(std::make_unique<UndoAddLayer>(this, kCmdAddLayer, index));
    FinishWithHint(view_hints::kChanged);
}

void CorvaneData::CopyLayers(bool withCurves) {
    auto record = std::make_unique<UndoAddLayer>(
        this, withCurves ? kCmdCopyLayerWithCurves : kCmdCopyLayer, -1);
    // The list of indexes is complete before the first copy is added, so the copies are not copied
    // in turn.
    for (int32_t index : LayersOfCommand(layers)) {
        const Layer& source = *layers.GetAt(index);
        std::string base;
        int64_t number = 0;
        SplitLayerNumber(source.Name, base, number);
        std::string candidate;
        // Counts up from the source's own number. With "Cut 3" and "Cut 4" chosen, the copies
        // become "Cut 5" and "Cut 6", because each copy is in the list before the next name is
        // looked up.
        do {
            ++number;
            candidate = base + " " + std::to_string(number);
        } while (layers.FindLayer(candidate) >= 0);
        record->layers.push_back(
            layers.Add(std::make_unique<Layer>(source, candidate, withCurves)));
    }
    AddUndo(std::move(record));
    FinishWithHint(view_hints::kChanged);
}
