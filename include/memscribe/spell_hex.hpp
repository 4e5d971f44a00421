#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace memscribe {

// The case of the letter digits: names show a byte as <0A>, and the
// programs' numbers are lower case, 0x0a.
enum class HexCase : std::uint8_t { lower, upper };

// The hex digit of the low four bits of `value`.
constexpr char hex_digit(std::uint64_t value, HexCase letters = HexCase::lower) {
    constexpr std::string_view lower_digits = "0123456789abcdef";
    constexpr std::string_view upper_digits = "0123456789ABCDEF";
    return (letters == HexCase::upper ? upper_digits : lower_digits)[value & 0xF];
}

// A byte's two hex digits, appended to `text`.
inline void append_hex_byte(std::string& text, unsigned char byte, HexCase letters) {
    text.push_back(hex_digit(byte >> 4, letters));
    text.push_back(hex_digit(byte, letters));
}

// A value spelled in hex, in a fixed array: no allocation, so a listing may
// spell millions of them.
class HexText {
public:
    static constexpr std::size_t most_digits = 16;

    constexpr std::string_view view() const { return {bytes_.data() + begin_, bytes_.size() - begin_}; }

private:
    friend constexpr HexText spell_hex(std::uint64_t value, std::size_t digits);

    std::array<char, 2 + most_digits> bytes_{};
    std::size_t begin_ = 0;
};

// How many hex digits a field of `bits` bits takes, for spelling its every
// value in one width.
constexpr std::size_t hex_digits_for(unsigned bits) {
    return (bits + 3) / 4;
}

// "0x" and the value in lower-case hex digits, at least `digits` of them
// (leading zeros fill up to that, up to 16), and no more than the value needs.
constexpr HexText spell_hex(std::uint64_t value, std::size_t digits = 1) {
    HexText text;
    std::size_t begin = text.bytes_.size();
    while ((value != 0 || digits > 0) && begin > 2) {
        text.bytes_[--begin] = hex_digit(value);
        value >>= 4;
        digits = digits > 0 ? digits - 1 : 0;
    }
    text.bytes_[--begin] = 'x';
    text.bytes_[--begin] = '0';
    text.begin_ = begin;
    return text;
}

}  // namespace memscribe
