#pragma once

// The job editor's resources: its string table, dialog templates and menus, in English,
// German, Spanish and French, and its icons.
#include <vector>

#include "platform/ui/BarResources.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ResourceRegistry.h"

namespace resources {

const std::vector<ui::StringEntry>& EditorStringTable();
const std::vector<ui::DialogTemplate>& EditorDialogTemplates();
// The dialogs of the editing commands (part of EditorDialogTemplates).
std::vector<ui::DialogTemplate> EditingDialogTemplates();
// The dialogs of the preparation tools (part of EditorDialogTemplates).
std::vector<ui::DialogTemplate> ToolDialogTemplates();
// The dialogs of the program itself (part of EditorDialogTemplates).
std::vector<ui::DialogTemplate> ShellDialogTemplates();
// The program's strings followed by the prompts and tooltips of the menu commands.
std::vector<ui::StringEntry> WithCommandStrings(std::vector<ui::StringEntry> programStrings);
const std::vector<ui::MenuTemplate>& EditorMenus();
const std::vector<ui::IconResource>& EditorIcons();
// The main window's accelerator table and toolbar (128), and the toolbar's picture strip (part
// of EditorIcons).
std::vector<ui::AcceleratorTableResource> EditorAccelerators();
std::vector<ui::ToolBarResource> EditorToolBars();
ui::IconResource EditorToolBarBitmap();
// The splash picture (bitmap 102, part of EditorIcons), and the web address printed in it: the
// default of the setting WebAddress.
ui::IconResource EditorSplashBitmap();
inline constexpr const char* kDefaultWebAddress = "www.qax.example";

// Makes them the running program's resources (replacing any installed before).
void InstallEditorResources();

}  // namespace resources
