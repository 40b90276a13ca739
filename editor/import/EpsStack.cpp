#include "editor/import/EpsStack.h"

#include <cstdint>

#include "editor/import/DrawingNumbers.h"

EpsStack::~EpsStack() = default;

bool EpsStack::Push(std::string_view token) {
    if (count_ >= kCapacity) {
        return false;
    }
    texts_.append(token);
    starts_[static_cast<size_t>(++count_)] = texts_.size();
    return true;
}

double EpsStack::Real(int32_t index) const {
    return ParseDrawingReal(Text(index));
}

int32_t EpsStack::Int(int32_t index) const {
    return ParseDrawingInt(Text(index));
}
