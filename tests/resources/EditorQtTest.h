#pragma once

// The Qt host's test fixture with the job editor's resources installed, for the tests that show
// the programs' own dialogs and messages.
#include "resources/editor/EditorResources.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace test {

class EditorQtTest : public QtHostTest {
protected:
    EditorQtTest() { resources::InstallEditorResources(); }
};

}  // namespace test
