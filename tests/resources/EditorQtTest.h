#pragma once

// The Qt host's test fixture with the job editor's resources installed, for the tests that show
// the programs' own dialogs and messages.
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/ProgramResources.h"

namespace test {

class EditorQtTest : public QtHostTest {
protected:
    EditorQtTest() { InstallProgram(Program::Editor); }
};

}  // namespace test
