#pragma once

// The operand stack of the Illustrator interpreter: up to 30 operands, kept as their token
// text and converted when an operator takes them. A plain decimal operand, nearly every
// operand of a drawing, is converted once as it is pushed, while its text is still at hand.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class EpsStack {
public:
    static constexpr int32_t kCapacity = 30;
    // The longest token PushPlainDecimal takes, and how much it reads of it.
    static constexpr size_t kPlainDecimalCopy = 32;

    EpsStack() : texts_(kReservedText) {}
    virtual ~EpsStack();

    // False, leaving the stack as it is, when it already holds kCapacity operands.
    bool Push(std::string_view token) {
        if (count_ >= kCapacity) {
            return false;
        }
        const auto slot = static_cast<size_t>(count_);
        converted_[slot] = ReadPlainDecimal(token, reals_[slot]);
        AppendText(token);
        return true;
    }
    // The same for a token the scanner has already read as a plain decimal of that value. The
    // token has at most kPlainDecimalCopy characters, and that many can be read from its start
    // (past its end too): its text is copied in one piece of that size.
    bool PushPlainDecimal(std::string_view token, double value) {
        if (count_ >= kCapacity) {
            return false;
        }
        const auto slot = static_cast<size_t>(count_);
        converted_[slot] = true;
        reals_[slot] = value;
        const size_t start = starts_[slot];
        ReserveText(start + kPlainDecimalCopy);
        std::memcpy(texts_.data() + start, token.data(), kPlainDecimalCopy);
        starts_[static_cast<size_t>(++count_)] = start + token.size();
        return true;
    }
    int32_t Count() const { return count_; }
    void Clear() { count_ = 0; }
    // Operand i, counted from the first pushed (0); the text as it was read. Valid until the
    // stack changes.
    std::string_view Text(int32_t index) const {
        const size_t start = starts_[static_cast<size_t>(index)];
        return std::string_view(texts_.data() + start,
                                starts_[static_cast<size_t>(index) + 1] - start);
    }
    // Operand i read as a real in the C locale, as strtod reads it: the longest number at its
    // start (0 when there is none; a number beyond the double range gives an infinity).
    double Real(int32_t index) const {
        const auto slot = static_cast<size_t>(index);
        return converted_[slot] ? reals_[slot] : FullReal(index);
    }
    // Operand i read as an integer, as strtol reads it, limited to the int32 range.
    int32_t Int(int32_t index) const;

    // A token that is a plain decimal (see PlainDecimal.h) and nothing else: its value.
    // False (value untouched) for anything else.
    static bool ReadPlainDecimal(std::string_view token, double& value);

private:
    // This much text takes a full stack of plain numbers without growing.
    static constexpr size_t kReservedText = 1024;

    double FullReal(int32_t index) const;
    void ReserveText(size_t size) {
        if (size > texts_.size()) {
            texts_.resize(2 * size);
        }
    }
    void AppendText(std::string_view token) {
        const size_t start = starts_[static_cast<size_t>(count_)];
        ReserveText(start + token.size());
        if (!token.empty()) {
            std::memcpy(texts_.data() + start, token.data(), token.size());
        }
        starts_[static_cast<size_t>(++count_)] = start + token.size();
    }
    // The operands' texts one after the other; operand i runs from starts_[i] to starts_[i + 1].
    // Behind them the room is never shrunk.
    std::vector<char> texts_;
    std::array<size_t, kCapacity + 1> starts_{};
    // The value of operand i when converted_[i]: it was a plain decimal.
    std::array<double, kCapacity> reals_{};
    std::array<bool, kCapacity> converted_{};
    int32_t count_ = 0;
};
