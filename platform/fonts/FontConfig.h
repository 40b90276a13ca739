#pragma once

// The process's fontconfig configuration, loaded at first use ($FONTCONFIG_FILE when set).
// Null when fontconfig cannot be initialised.
#include <fontconfig/fontconfig.h>

FcConfig* CurrentFontConfig();

// Loads the configuration again (after $FONTCONFIG_FILE changed, or fonts were added or
// removed), so that the next look-up sees the fonts as they are now. False when it cannot be
// loaded; the configuration before stays then.
bool ReloadFontConfig();
