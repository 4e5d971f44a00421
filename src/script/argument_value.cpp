#include "script/argument_value.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace memscribe {

namespace {

constexpr std::uint8_t no_digit = 0xFF;

// The value of every byte as a digit, or no_digit; a digit is one of its base
// when its value is below the base. Plain byte values: the result must not
// depend on the locale.
constexpr std::array<std::uint8_t, 256> digit_values = [] {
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

unsigned digit_value(char byte) {
    return digit_values[static_cast<unsigned char>(byte)];
}

bool is_hex_prefix(std::string_view text) {
    return text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
           digit_value(text[2]) < 16;
}

// The number of digits in `base` that can never exceed the signed 64-bit
// range, so that they need no range check.
constexpr std::size_t safe_digits(unsigned base) {
    return base == 16 ? 15 : base == 10 ? 18 : 20;
}

// Takes the leading digits of `text` in `base` off its front and returns their
// value, or nothing when there are none or the value exceeds `limit`; after
// an overflow the digits not yet read stay in `text`. The base is a constant
// here so that the range check costs a multiplication, not a division.
template <unsigned base>
std::optional<std::uint64_t> take_magnitude(std::string_view& text, std::uint64_t limit) {
    std::uint64_t magnitude = 0;
    std::size_t count = 0;
    // Only digits beyond the safe ones need the range check.
    const std::size_t unchecked = std::min(text.size(), safe_digits(base));
    while (count < unchecked && digit_value(text[count]) < base) {
        magnitude = magnitude * base + digit_value(text[count]);
        ++count;
    }
    for (; count < text.size(); ++count) {
        const unsigned digit = digit_value(text[count]);
        if (digit >= base) {
            break;
        }
        if (magnitude > limit / base || (magnitude == limit / base && digit > limit % base)) {
            text.remove_prefix(count);
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
    }
    text.remove_prefix(count);
    if (count == 0) {
        return std::nullopt;
    }
    return magnitude;
}

}  // namespace

std::int64_t take_argument_value(std::string_view& text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // The magnitude is gathered unsigned so that the lowest value, whose
    // magnitude is one more than the highest, can be reached with a "-".
    const std::uint64_t limit = negative
                                    ? std::uint64_t{1} << 63
                                    : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

    // A "0x" without a hex digit behind it reads as the octal number 0, which
    // is the same value a failed conversion gives.
    std::optional<std::uint64_t> magnitude;
    if (is_hex_prefix(text)) {
        text.remove_prefix(2);
        magnitude = take_magnitude<16>(text, limit);
    } else if (!text.empty() && text.front() == '0') {
        magnitude = take_magnitude<8>(text, limit);
    } else {
        magnitude = take_magnitude<10>(text, limit);
    }
    if (!magnitude) {
        return 0;
    }
    // Two's complement negation in unsigned arithmetic avoids signed overflow
    // at the lowest value.
    return static_cast<std::int64_t>(negative ? ~*magnitude + 1 : *magnitude);
}

std::int64_t argument_value(std::string_view piece) {
    return take_argument_value(piece);
}

}  // namespace memscribe
