#pragma once

// The process's fontconfig configuration, loaded at first use ($FONTCONFIG_FILE when set).
// Null when fontconfig cannot be initialised.
#include <fontconfig/fontconfig.h>

FcConfig* CurrentFontConfig();
