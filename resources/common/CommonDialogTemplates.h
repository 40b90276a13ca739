#pragma once

// The dialog templates both programs show (code in common/dialogs uses them). Texts: English,
// German, Spanish, French.
#include <vector>

#include "platform/ui/DialogTemplate.h"

namespace resources {

const std::vector<ui::DialogTemplate>& CommonDialogTemplates();

}  // namespace resources
