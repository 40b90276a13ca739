#pragma once

// Installing one program's resources for a test: its string table, dialog templates, menus and
// icons, plus any dialog templates the test brings along.
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace test {

enum class Program { Editor, Production };

// Replaces the resources installed before.
void InstallProgram(Program program, const std::vector<ui::DialogTemplate>& testDialogs = {});

}  // namespace test
