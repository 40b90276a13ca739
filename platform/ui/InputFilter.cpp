#include "platform/ui/InputFilter.h"

#include <utility>

namespace ui {

namespace {

InputFilter& Installed() {
    static InputFilter filter;
    return filter;
}

}  // namespace

InputFilter SetInputFilter(InputFilter filter) {
    InputFilter previous = std::move(Installed());
    Installed() = std::move(filter);
    return previous;
}

bool HasInputFilter() {
    return static_cast<bool>(Installed());
}

bool FilterInput(const InputMessage& message) {
    // A copy: the filter may replace itself (a splash window that closes).
    const InputFilter filter = Installed();
    return filter && filter(message);
}

}  // namespace ui
