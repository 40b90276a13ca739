#pragma once

// The job editor's resources: its string table, dialog templates and menus, in English,
// German, Spanish and French.
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ResourceRegistry.h"

namespace resources {

const std::vector<ui::StringEntry>& EditorStringTable();
const std::vector<ui::DialogTemplate>& EditorDialogTemplates();
const std::vector<ui::MenuTemplate>& EditorMenus();

// Makes them the running program's resources (replacing any installed before).
void InstallEditorResources();

}  // namespace resources
