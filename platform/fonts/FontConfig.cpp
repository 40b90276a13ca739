#include "platform/fonts/FontConfig.h"

#include <fontconfig/fontconfig.h>

_FcConfig* CurrentFontConfig() {
    static FcConfig* const config = [] {
        return FcInit() == FcTrue ? FcConfigGetCurrent() : nullptr;
    }();
    return config;
}
