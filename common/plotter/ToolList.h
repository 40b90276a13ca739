#pragma once

// The tool list as the settings store keeps it (section Tools): the value Count and the
// tools "Tool<n>_..." for n from 0 to Count − 1. The document data's list ends with the
// camera tool, which is never stored.
#include <memory>
#include <vector>

#include "common/plotter/Tool.h"

using ToolList = std::vector<std::unique_ptr<Tool>>;

// The stored tools in index order; a stored tool whose name is missing or empty is skipped
// and the ones after it still load. With Count 0 (or missing, which stores 0) the list is one
// tool "Pen" with empty texts and the values of a new tool. The camera tool is not appended.
ToolList LoadToolsFromRegistry();

// Writes Count as the number of tools less one and every tool but the last (the camera
// tool) under its index. Values of higher indices left from earlier saves stay in the store;
// the count keeps them unread.
void SaveToolsToRegistry(const ToolList& tools);
