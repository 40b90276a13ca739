#pragma once

// The operand stack of the Illustrator interpreter: up to 30 operands, kept as their token
// text and converted when an operator takes them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class EpsStack {
public:
    static constexpr int32_t kCapacity = 30;

    EpsStack() = default;
    virtual ~EpsStack();

    // False, leaving the stack as it is, when it already holds kCapacity operands.
    bool Push(std::string_view token);
    int32_t Count() const { return count_; }
    void Clear() {
        count_ = 0;
        texts_.clear();
    }
    // Operand i, counted from the first pushed (0); the text as it was read. Valid until the
    // stack changes.
    std::string_view Text(int32_t index) const {
        const size_t start = starts_[static_cast<size_t>(index)];
        return std::string_view(texts_).substr(start,
                                               starts_[static_cast<size_t>(index) + 1] - start);
    }
    // Operand i read as a real in the C locale, as strtod reads it: the longest number at its
    // start (0 when there is none; a number beyond the double range gives an infinity).
    double Real(int32_t index) const;
    // Operand i read as an integer, as strtol reads it, limited to the int32 range.
    int32_t Int(int32_t index) const;

private:
    // The operands' texts one after the other; operand i runs from starts_[i] to starts_[i + 1].
    std::string texts_;
    std::array<size_t, kCapacity + 1> starts_{};
    int32_t count_ = 0;
};
