#include "platform/fonts/FontConfig.h"

FcConfig* CurrentFontConfig() {
    // Asked each time rather than kept: another library of the process (the window system's)
    // may end fontconfig and free the configuration; FcInit then loads it again.
    return FcInit() == FcTrue ? FcConfigGetCurrent() : nullptr;
}
