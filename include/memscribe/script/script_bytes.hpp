#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace memscribe {

// The bytes that the script grammar gives a meaning, whatever the locale
// says: what the scanner reads them as, for every reader that needs to agree.

// Exactly these separate pieces; a line feed separates lines.
inline constexpr std::string_view separator_bytes = " \t\v\f\r";
// Either starts a comment, as the first byte of a piece.
inline constexpr std::string_view comment_marks = "#;";
// Either may stand before a number's digits; "-" negates it.
constexpr bool is_sign(char byte) {
    return byte == '+' || byte == '-';
}
// Marks a hex number after a leading "0".
constexpr bool is_hex_mark(char byte) {
    return byte == 'x' || byte == 'X';
}

constexpr bool is_separator(char byte) {
    return separator_bytes.find(byte) != std::string_view::npos;
}
constexpr bool is_comment_mark(char byte) {
    return comment_marks.find(byte) != std::string_view::npos;
}

// What digit_value gives for a byte that is no digit of any base.
inline constexpr unsigned no_digit = 16;

namespace detail {

// Every byte's value as a digit of base 16 or below, or no_digit.
inline constexpr std::array<std::uint8_t, 256> digit_values = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::uint8_t& value : table) {
        value = no_digit;
    }
    for (std::uint8_t value = 0; value < 10; ++value) {
        table['0' + value] = value;
    }
    for (std::uint8_t value = 0; value < 6; ++value) {
        table['a' + value] = static_cast<std::uint8_t>(10 + value);
        table['A' + value] = static_cast<std::uint8_t>(10 + value);
    }
    return table;
}();

}  // namespace detail

// A byte's value as a digit; a byte is a digit of a base when its value is
// below it.
constexpr unsigned digit_value(char byte) {
    return detail::digit_values[static_cast<unsigned char>(byte)];
}
constexpr bool is_digit_of(char byte, unsigned base) {
    return digit_value(byte) < base;
}

}  // namespace memscribe
