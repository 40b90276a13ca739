#include "editor/import/EpsStack.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// Numbers in drawings are written with a decimal point whatever the user's locale.
locale_t CLocale() {
    static const locale_t kLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return kLocale;
}

}  // namespace

EpsStack::~EpsStack() = default;

bool EpsStack::Push(std::string_view token) {
    if (count_ >= kCapacity) {
        return false;
    }
    items_[static_cast<size_t>(count_++)].assign(token);
    return true;
}

double EpsStack::Real(int32_t index) const {
    const std::string& text = Text(index);
    // from_chars reads what strtod reads, quickly, except hexadecimal numbers and values
    // beyond the double range; those go the slow way.
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && (stop == end || (*stop != 'x' && *stop != 'X'))) {
        return value;
    }
    return strtod_l(text.c_str(), nullptr, CLocale());
}

int32_t EpsStack::Int(int32_t index) const {
    long long value = strtoll_l(Text(index).c_str(), nullptr, 10, CLocale());
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}
