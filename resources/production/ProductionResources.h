#pragma once

// The production program's resources: its string table (same ids as the job editor's where
// they share a meaning, its own texts) in English, German, Spanish and French, and its icons.
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceRegistry.h"

namespace resources {

const std::vector<ui::StringEntry>& ProductionStringTable();
const std::vector<ui::DialogTemplate>& ProductionDialogTemplates();
const std::vector<ui::IconResource>& ProductionIcons();

// Makes them the running program's resources (replacing any installed before).
void InstallProductionResources();

}  // namespace resources
