/*
 * Picks one program's tables and hands them to the UI resource registry kind by kind, with the
 * test's own dialogs joined to the program's.
 */
#include "tests/support/ProgramResources.h"

#include "platform/ui/BarResources.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorResources.h"
#include "resources/production/ProductionResources.h"

namespace test {

void InstallProgram(Program program, const std::vector<ui::DialogTemplate>& testDialogs) {
    bool editor = program == Program::Editor;
    std::vector<ui::DialogTemplate> dialogs =
        editor ? resources::EditorDialogTemplates() : resources::ProductionDialogTemplates();
    // Appended to a local copy, so strings and all dialogs go in with the single call below.
    dialogs.insert(dialogs.end(), testDialogs.begin(), testDialogs.end());
    ui::InstallProgramResources(
        editor ? resources::EditorStringTable() : resources::ProductionStringTable(), dialogs);
    // Production passes an empty list here, as for accelerators and tool bars, so a switch from
    // Editor in mid-test does not keep the editor's.
    ui::InstallProgramMenus(editor ? resources::EditorMenus() : std::vector<ui::MenuTemplate>());
    ui::InstallProgramIcons(editor ? resources::EditorIcons() : resources::ProductionIcons());
    ui::InstallProgramAccelerators(editor ? resources::EditorAccelerators()
                                          : std::vector<ui::AcceleratorTableResource>());
    ui::InstallProgramToolBars(editor ? resources::EditorToolBars()
                                      : std::vector<ui::ToolBarResource>());
}

}  // namespace test
