#include "common/plotter/ToolList.h"

#include <algorithm>

#include "common/core/GIntHistory.h"
#include "common/core/RegistrySettings.h"
#include "common/plotter/ToolFields.h"

ToolList LoadToolsFromRegistry() {
    ToolList tools;
    const int32_t count = ReadRegistryInt(0, "Count", kToolsSection);
    if (count == 0) {
        tools.push_back(std::make_unique<Tool>("Pen", "", "", "", ""));
        return tools;
    }
    // Only tool numbers below the count whose name is stored can load: a damaged count
    // (negative, or beyond the tools there) reads no further and writes nothing.
    for (int32_t n : StoredIndices(kToolsSection, "Tool", "_Name", count)) {
        auto tool = std::make_unique<Tool>("", "", "", "", "");
        if (tool->LoadFromRegistry(n)) {
            tools.push_back(std::move(tool));
        }
    }
    return tools;
}

void SaveToolsToRegistry(const ToolList& tools) {
    const auto stored = static_cast<int32_t>(std::max<size_t>(tools.size(), 1) - 1);
    WriteRegistryInt(stored, "Count", kToolsSection);
    for (int32_t n = 0; n < stored; ++n) {
        tools[static_cast<size_t>(n)]->SaveToRegistry(n);
    }
}
