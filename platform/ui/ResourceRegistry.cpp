/*
 * Keeps the program's resources in one process-wide registry of maps keyed by id, beside the
 * framework's strings. The install functions replace whole tables, converting strings, dialogs and
 * menus from UTF-8 to Latin-1 on the way in, so look-ups convert nothing. The find functions for
 * templates, icons, tables and bars hand out pointers into the maps, which makes a later install
 * or removal the end of those pointers' life.
 */
#include "platform/ui/ResourceRegistry.h"

#include <map>

#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/BarResources.h"
#include "platform/ui/FrameworkStrings.h"

namespace ui {

namespace {

// The framework and program strings sit in separate maps so that replacing or removing the
// program's leaves the framework's untouched.
struct Registry {
    std::map<uint32_t, LocalText> frameworkStrings;
    std::map<uint32_t, LocalText> programStrings;
    std::map<uint32_t, DialogTemplate> dialogs;
    std::map<uint32_t, MenuTemplate> menus;
    std::map<uint32_t, IconResource> icons;
    std::map<uint32_t, AcceleratorTableResource> accelerators;
    std::map<uint32_t, ToolBarResource> toolBars;
};

LocalText toLatin1(const LocalText& text) {
    return {Utf8ToLatin1(text.en), Utf8ToLatin1(text.de), Utf8ToLatin1(text.es),
            Utf8ToLatin1(text.fr)};
}

// When an id occurs twice in the list, the later entry overwrites the earlier one.
std::map<uint32_t, LocalText> convertStrings(const std::vector<StringEntry>& strings) {
    std::map<uint32_t, LocalText> converted;
    for (const StringEntry& entry : strings) {
        converted[entry.id] = toLatin1(entry.text);
    }
    return converted;
}

// Works on a copy because the caller's template is const; the caption and each control's text are
// converted, the other fields are carried over as they are.
DialogTemplate convertDialog(const DialogTemplate& source) {
    DialogTemplate dialog = source;
    dialog.caption = toLatin1(source.caption);
    for (ControlTemplate& control : dialog.controls) {
        control.text = toLatin1(control.text);
    }
    return dialog;
}

// Converts in place and recurses into the items of pop-ups; an item with an empty list ends the
// recursion. Run it once per copy, since a second pass would read Latin-1 text as UTF-8.
void convertMenuItems(std::vector<MenuItemTemplate>& items) {
    for (MenuItemTemplate& item : items) {
        item.text = toLatin1(item.text);
        convertMenuItems(item.items);
    }
}

// Built on first use, so the framework strings are there before any install has run and regardless
// of the order of static initialisation in other files.
Registry& registry() {
    static Registry instance = [] {
        Registry r;
        r.frameworkStrings = convertStrings(FrameworkStringTable());
        return r;
    }();
    return instance;
}

}  // namespace

// Replaces strings and dialogs together: an empty list for either clears that table. Menus, icons,
// accelerators and tool bars have their own install calls and are not touched here.
void InstallProgramResources(const std::vector<StringEntry>& strings,
                             const std::vector<DialogTemplate>& dialogs) {
    Registry& r = registry();
    r.programStrings = convertStrings(strings);
    r.dialogs.clear();
    for (const DialogTemplate& dialog : dialogs) {
        r.dialogs[dialog.id] = convertDialog(dialog);
    }
}

void InstallProgramMenus(const std::vector<MenuTemplate>& menus) {
    Registry& r = registry();
    r.menus.clear();
    for (const MenuTemplate& menu : menus) {
        // The copy gives convertMenuItems something it may change; the key is taken from the
        // untouched original, so moving the copy into the map is harmless.
        MenuTemplate converted = menu;
        convertMenuItems(converted.items);
        r.menus[menu.id] = std::move(converted);
    }
}

void InstallProgramIcons(const std::vector<IconResource>& icons) {
    Registry& r = registry();
    r.icons.clear();
    for (const IconResource& icon : icons) {
        r.icons[icon.id] = icon;
    }
}

// Clears each table except frameworkStrings, which is filled only when the registry is built and
// could not be restored by a later install.
void RemoveProgramResources() {
    Registry& r = registry();
    r.programStrings.clear();
    r.dialogs.clear();
    r.menus.clear();
    r.icons.clear();
    r.accelerators.clear();
    r.toolBars.clear();
}

bool FindString(uint32_t id, std::string& text) {
    return FindString(id, CurrentLanguage(), text);
}

bool FindString(uint32_t id, Language language, std::string& text) {
    const Registry& r = registry();
    // The order of the tables is the precedence: with id 5 in both, the program's text is returned
    // and the framework's is not looked at, whatever the language. On a miss in both, text keeps
    // its old value.
    for (const auto* table : {&r.programStrings, &r.frameworkStrings}) {
        auto found = table->find(id);
        if (found != table->end()) {
            text = found->second.in(language);
            return true;
        }
    }
    return false;
}

const DialogTemplate* FindDialogTemplate(uint32_t id) {
    const Registry& r = registry();
    auto found = r.dialogs.find(id);
    // Map nodes do not move when others are added, so the pointer holds until the dialogs are
    // cleared by the next install or removal.
    return found == r.dialogs.end() ? nullptr : &found->second;
}

std::vector<uint32_t> DialogTemplateIds() {
    std::vector<uint32_t> ids;
    // The map iterates in key order, which is what makes the ids ascending.
    for (const auto& [id, dialog] : registry().dialogs) {
        ids.push_back(id);
    }
    return ids;
}

const MenuTemplate* FindMenuTemplate(uint32_t id) {
    const Registry& r = registry();
    auto found = r.menus.find(id);
    return found == r.menus.end() ? nullptr : &found->second;
}

void InstallProgramAccelerators(const std::vector<AcceleratorTableResource>& tables) {
    Registry& r = registry();
    r.accelerators.clear();
    for (const AcceleratorTableResource& table : tables) {
        // Stored as given, without text conversion.
        r.accelerators[table.id] = table;
    }
}

void InstallProgramToolBars(const std::vector<ToolBarResource>& toolBars) {
    Registry& r = registry();
    r.toolBars.clear();
    for (const ToolBarResource& toolBar : toolBars) {
        r.toolBars[toolBar.id] = toolBar;
    }
}

const AcceleratorTableResource* FindAcceleratorTable(uint32_t id) {
    const Registry& r = registry();
    auto found = r.accelerators.find(id);
    return found == r.accelerators.end() ? nullptr : &found->second;
}

const ToolBarResource* FindToolBar(uint32_t id) {
    const Registry& r = registry();
    auto found = r.toolBars.find(id);
    return found == r.toolBars.end() ? nullptr : &found->second;
}

uint32_t AcceleratorCommand(const AcceleratorTableResource& table, uint32_t key,
                            uint8_t modifiers) {
    for (const Accelerator& entry : table.entries) {
        // Modifiers must match exactly, not merely be included: an entry with modifiers 1 does not
        // answer a key pressed with 3. The first matching entry wins, and 0 means no command.
        if (entry.key == key && entry.modifiers == modifiers) {
            return entry.command;
        }
    }
    return 0;
}

const IconResource* FindIcon(uint32_t id) {
    const Registry& r = registry();
    auto found = r.icons.find(id);
    return found == r.icons.end() ? nullptr : &found->second;
}

}  // namespace ui
