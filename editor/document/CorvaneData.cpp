/*
 * Sets up the job data, keeps the curve selection and moves selected curves through a matrix. The
 * selection is one ascending list of curve numbers without duplicates, and lookups, inserts and
 * erases all rely on that order. Geometry changes end in two steps: the work area is widened,
 * which yields a view hint, and the hint then goes through the document to its views.
 */
#include "editor/document/CorvaneData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/CommandTemplateTables.h"
#include "common/plotter/Tool.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/CDocument.h"

CorvaneData::CorvaneData() {
    FinishConstruction();
}

CorvaneData::CorvaneData(const std::string& plotterDefinitionFile)
    : plotterLanguage(plotterDefinitionFile) {
    FinishConstruction();
}

CorvaneData::~CorvaneData() = default;

// The order matters: the settings fill the tool list, the camera tool is then appended behind
// them, and UpdateCameraTool looks only at the last entry.
void CorvaneData::FinishConstruction() {
    LoadSettings();
    tools.push_back(CreateCameraTool());
    UpdateCameraTool();
    merging = 0;
    showStartPoints = 0;
    showPoints = 0;
    editMode = 0;
}

void CorvaneData::UpdateCameraTool() {
    if (tools.empty() || tools.back() == nullptr || !tools.back()->IsCameraTool()) {
        return;
    }
    std::string text;
    if (LocatorUseSelectPen != 0) {
        char selectPen[32];
        // With LocatorPenPointer 1 the text starts with "SP 1;". Even the longest int32 needs only
        // 16 bytes here, terminator included.
        std::snprintf(selectPen, sizeof selectPen, "SP %d;", LocatorPenPointer);
        text = selectPen;
    }
    text += plotterLanguage.FormatCommand(PlotterCommand::BeforeCameraLayer, 0.0, 0.0, 0.0, 0.0);
    tools.back()->BeforeLayer = text;
}

std::string CorvaneData::GetFileListEntry(int32_t index, bool fullPath) const {
    if (index < 0 || index >= kOptionFileCount) {
        index = 0;
    }
    const std::string& entry = optionFiles[static_cast<size_t>(index)];
    if (fullPath) {
        return entry;
    }
    return std::filesystem::path(entry).stem().string();
}

bool CorvaneData::IsCurveSelected(uint32_t number) const {
    return std::binary_search(selectedCurveIds.begin(), selectedCurveIds.end(), number);
}

void CorvaneData::SetSelectedCurveIds(std::vector<uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 2, 7 becomes
    // 2, 7, 7 and then 2, 7.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    selectedCurveIds = std::move(ids);
}

void CorvaneData::SelectCurve(const GCurveTree* node, bool select, bool withNested) {
    if (node == nullptr || node->IsHead()) {
        return;
    }
    const uint32_t number = node->id;
    if (select && !withNested && selectedCurveIds.size() == 1 && selectedCurveIds[0] == number) {
        return;
    }
    if (editMode != 0) {
        selectedCurveIds.clear();
        if (select) {
            selectedCurveIds.push_back(number);
        }
        return;
    }
    // The node and, with withNested, every curve nested in it; gathered without recursion so
    // that deeply nested drawings cannot exhaust the stack.
    std::vector<const GCurveTree*> affected{node};
    // The list grows while it is walked, so the loop uses an index; push_back may invalidate
    // iterators.
    for (size_t i = 0; withNested && i < affected.size(); ++i) {
        const GCurveTree* children = affected[i]->children;
        if (children == nullptr) {
            continue;
        }
        // The children form a ring that starts and ends at a head node, which carries no curve to
        // select and is therefore skipped.
        for (const GCurveTree* child = children->next; child != children; child = child->next) {
            affected.push_back(child);
        }
    }
    for (const GCurveTree* each : affected) {
        // One search gives both the presence test and the insert position: adding 5 to 3, 9 finds
        // 9 and inserts before it, which keeps the order.
        auto at = std::lower_bound(selectedCurveIds.begin(), selectedCurveIds.end(), each->id);
        const bool present = at != selectedCurveIds.end() && *at == each->id;
        if (select && !present) {
            selectedCurveIds.insert(at, each->id);
        } else if (!select && present) {
            selectedCurveIds.erase(at);
        }
    }
}

intptr_t CorvaneData::GrowWorkArea() {
    GRect grown;
    // The present work area is part of the union, so it is never shrunk to fit the curves.
    grown.Union(layers.GetOutsideRect(nullptr, false, false, nullptr), workArea);
    if (grown == workArea) {
        return view_hints::kChanged;
    }
    workArea = grown;
    return view_hints::kWorkArea;
}

intptr_t CorvaneData::GrowWorkAreaBy(const GCurveTree* added) {
    GRect grown = workArea;
    // A null, nested or curveless node leaves grown equal to the work area, so the result is
    // kChanged.
    if (added != nullptr && added->parent == nullptr && added->curve != nullptr) {
        grown.Union(added->curve->GetBoundRect(), workArea);
    }
    if (grown == workArea) {
        return view_hints::kChanged;
    }
    workArea = grown;
    return view_hints::kWorkArea;
}

void CorvaneData::FinishWithHint(intptr_t hint) {
    if (document == nullptr) {
        return;
    }
    document->SetModifiedFlag(true);
    document->UpdateAllViews(nullptr, hint, nullptr);
}

void CorvaneData::TransformSelection(const GMatrix* matrix, bool update) {
    const GMatrix transform = matrix != nullptr ? *matrix : GMatrix();
    // The curves pass through a layer of their own, appended for the operation; a layer of the
    // job that happens to carry the same name is never taken for it.
    const int32_t scratch =
        layers.Add(std::make_unique<Layer>(kTransformLayerName, 0u, int32_t{0}, int32_t{0}));
    // Gathered after the scratch layer was added, so its own index may be in the list; the loop
    // skips it.
    const std::vector<int32_t> scope = layers.LayersInScope(true);
    for (auto i = scope.rbegin(); i != scope.rend(); ++i) {
        if (*i == scratch) {
            continue;
        }
        layers.MoveToLayer(*i, scratch, this);
        Layer* moving = layers.GetAt(scratch);
        // Without a tree nothing was moved out of this layer, so there is nothing to transform or
        // bring back.
        if (moving->CurveTree != nullptr) {
            moving->CurveTree->Transform(transform);
            layers.MoveToLayer(scratch, *i, this);
        }
    }
    // The scratch layer was appended last, so removing it shifts no other layer's index.
    layers.RemoveAt(scratch);
    if (update) {
        FinishWithHint(GrowWorkArea());
    }
}
