#pragma once

// The installer's resources: its string table (with the shared strings), its two dialogs
// and its icon, English only.
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceRegistry.h"

namespace resources {

const std::vector<ui::StringEntry>& InstallStringTable();
const std::vector<ui::DialogTemplate>& InstallDialogTemplates();
const std::vector<ui::IconResource>& InstallIcons();

// Makes them the running program's resources (replacing any installed before).
void InstallInstallerResources();

}  // namespace resources
