#include "platform/fonts/FontConfig.h"

namespace {

bool Initialised() {
    static const bool kInitialised = FcInit() == FcTrue;
    return kInitialised;
}

}  // namespace

FcConfig* CurrentFontConfig() {
    // Asked each time: a reload replaces the current configuration.
    return Initialised() ? FcConfigGetCurrent() : nullptr;
}

bool ReloadFontConfig() {
    if (!Initialised()) {
        return false;
    }
    FcConfig* fresh = FcInitLoadConfigAndFonts();
    if (fresh == nullptr) {
        return false;
    }
    const bool made = FcConfigSetCurrent(fresh) == FcTrue;
    FcConfigDestroy(fresh);  // the current configuration holds a reference of its own
    return made;
}
