#pragma once

// The resources of the running program: its string table, dialog templates, menus and icons,
// plus the framework's own small string table, which is always there. A program (or a test)
// installs its resources once; installing again replaces them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/Language.h"
#include "platform/ui/MenuTemplate.h"

namespace ui {

struct StringEntry {
    uint32_t id = 0;
    LocalText text;
};

// Installs a program's resources, written in UTF-8, converting every text to Latin-1.
void InstallProgramResources(const std::vector<StringEntry>& strings,
                             const std::vector<DialogTemplate>& dialogs);
// Installs a program's menus, written in UTF-8 (replacing any installed before).
void InstallProgramMenus(const std::vector<MenuTemplate>& menus);
// Installs a program's icons (replacing any installed before).
void InstallProgramIcons(const std::vector<IconResource>& icons);
// Removes the program's resources, its menus and icons included; the framework's strings stay.
void RemoveProgramResources();

// The string of that id in the current (or the given) language: the program's table first,
// then the framework's. False when neither has it.
bool FindString(uint32_t id, std::string& text);
bool FindString(uint32_t id, Language language, std::string& text);

// The installed template of that id (texts in Latin-1), or none.
const DialogTemplate* FindDialogTemplate(uint32_t id);
// The ids of all installed dialog templates, ascending.
std::vector<uint32_t> DialogTemplateIds();
// The installed menu of that id (texts in Latin-1), or none.
const MenuTemplate* FindMenuTemplate(uint32_t id);
// The installed icon of that id, or none.
const IconResource* FindIcon(uint32_t id);

}  // namespace ui
