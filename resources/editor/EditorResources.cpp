/*
 * Hands the editor's strings, dialogs, menus, icons, accelerators and toolbars to the UI layer in
 * a single call.
 */
#include "resources/editor/EditorResources.h"

namespace resources {

void InstallEditorResources() {
    ui::InstallProgramResources(EditorStringTable(), EditorDialogTemplates());
    ui::InstallProgramMenus(EditorMenus());
    ui::InstallProgramIcons(EditorIcons());
    // Unlike the tables above, the accelerators and toolbars are returned by value, so these
    // temporaries end with their statement.
    ui::InstallProgramAccelerators(EditorAccelerators());
    ui::InstallProgramToolBars(EditorToolBars());
}

}  // namespace resources
