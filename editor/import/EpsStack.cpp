/*
 * Turns operand text into numbers: ReadPlainDecimal succeeds only when the scan uses up the whole
 * token, and FullReal and Int parse the stored text on demand.
 */
#include "editor/import/EpsStack.h"

#include <cstdint>

#include "editor/import/DrawingNumbers.h"
#include "editor/import/PlainDecimal.h"

EpsStack::~EpsStack() = default;

bool EpsStack::ReadPlainDecimal(std::string_view token, double& value) {
    const char* at = token.data();
    const char* const end = at + token.size();
    double read = 0.0;
    if (!ScanPlainDecimal(at, end, read) || at != end) {
        return false;
    }
    // Written only on success, so a refused token leaves the caller's value alone.
    value = read;
    return true;
}

double EpsStack::FullReal(int32_t index) const {
    return ParseDrawingReal(Text(index));
}

int32_t EpsStack::Int(int32_t index) const {
    return ParseDrawingInt(Text(index));
}
