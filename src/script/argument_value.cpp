#include "script/argument_value.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace memscribe {

namespace {

// The value of one digit byte in `base`, or nothing when it is no digit of it.
// Plain byte comparisons: the result must not depend on the locale.
std::optional<unsigned> digit_value(char byte, unsigned base) {
    unsigned value = 0;
    if (byte >= '0' && byte <= '9') {
        value = static_cast<unsigned>(byte - '0');
    } else if (byte >= 'a' && byte <= 'f') {
        value = static_cast<unsigned>(byte - 'a') + 10;
    } else if (byte >= 'A' && byte <= 'F') {
        value = static_cast<unsigned>(byte - 'A') + 10;
    } else {
        return std::nullopt;
    }
    if (value >= base) {
        return std::nullopt;
    }
    return value;
}

bool is_hex_prefix(std::string_view text) {
    return text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
           digit_value(text[2], 16).has_value();
}

}  // namespace

std::int64_t argument_value(std::string_view piece) {
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }

    // A "0x" without a hex digit behind it reads as the octal number 0, which
    // is the same value a failed conversion gives.
    unsigned base = 10;
    if (is_hex_prefix(piece)) {
        base = 16;
        piece.remove_prefix(2);
    } else if (!piece.empty() && piece.front() == '0') {
        base = 8;
    }

    // The magnitude is gathered unsigned so that the lowest value, whose
    // magnitude is one more than the highest, can be reached with a "-".
    const std::uint64_t limit = negative
                                    ? std::uint64_t{1} << 63
                                    : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    bool any_digit = false;
    for (const char byte : piece) {
        const std::optional<unsigned> digit = digit_value(byte, base);
        if (!digit) {
            break;
        }
        if (magnitude > (limit - *digit) / base) {
            return 0;
        }
        magnitude = magnitude * base + *digit;
        any_digit = true;
    }
    if (!any_digit) {
        return 0;
    }
    // Two's complement negation in unsigned arithmetic avoids signed overflow
    // at the lowest value.
    return static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude);
}

}  // namespace memscribe
