/*
 * Switches the calling thread's locale and puts it back, so an object must end on the thread that
 * made it.
 */
#include "platform/text/ScopedCLocale.h"

#include <locale.h>

namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

ScopedCLocale::ScopedCLocale() : previous_(cLocale() ? uselocale(cLocale()) : nullptr) {}

ScopedCLocale::~ScopedCLocale() {
    if (previous_ != nullptr) {
        uselocale(static_cast<locale_t>(previous_));
    }
}
