#pragma once

// The feeder controller's resources: its two windows, English only, and its icon.
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace resources {

const std::vector<ui::DialogTemplate>& FeederDialogTemplates();

// Makes them the running program's resources (replacing any installed before).
void InstallFeederResources();

}  // namespace resources
