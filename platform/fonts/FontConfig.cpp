#include "platform/fonts/FontConfig.h"

FcConfig* CurrentFontConfig() {
    static FcConfig* const kConfig = FcInit() == FcTrue ? FcConfigGetCurrent() : nullptr;
    return kConfig;
}
