#include "resources/editor/EditorResources.h"

namespace resources {

void InstallEditorResources() {
    ui::InstallProgramResources(EditorStringTable(), EditorDialogTemplates());
    ui::InstallProgramIcons(EditorIcons());
}

}  // namespace resources
