#include "memscribe/script/line_scan.hpp"

namespace memscribe::detail {

LineScanEngine::Digits LineScanEngine::read_checked_digits(const char* text, unsigned base,
                                                           std::uint64_t magnitude) {
    // Up to this a digit more cannot leave the unsigned 64-bit range.
    const std::uint64_t safe_magnitude = highest_magnitude / base;
    const char* next = text;
    for (std::uint64_t digit = digit_value(*next); digit < base; digit = digit_value(*++next)) {
        magnitude = magnitude <= safe_magnitude ? magnitude * base + digit : overflowed;
    }
    return Digits{next, magnitude};
}

// The number at the front of an argument piece: an optional sign, then hex
// after "0x" or "0X" and a hex digit, octal after a leading "0", decimal
// otherwise. A new number starts at the sign; one that the last chunk left
// open goes on where it stopped. It stops in the `rest` phase at the first
// byte that is no part of it, or in its own phase at a line feed.
const char* LineScanEngine::read_number(const char* text, Number& number) const {
    const char* next = text;
    switch (number.phase) {
        case NumberPhase::sign:
            if (*next == '+' || *next == '-') {
                number.negative = *next == '-';
                ++next;
            }
            number.phase = NumberPhase::first_digit;
            [[fallthrough]];
        case NumberPhase::first_digit:
            if (*next != '0') {
                if (digit_value(*next) >= 10) {
                    if (!is_line_feed(*next)) {
                        number.phase = NumberPhase::rest;
                    }
                    return next;
                }
                break;
            }
            ++next;
            number.base = 8;
            number.has_digits = true;
            number.end = offset_of(next);
            number.phase = NumberPhase::after_zero;
            [[fallthrough]];
        case NumberPhase::after_zero:
            if (is_line_feed(*next)) {
                return next;
            }
            if (!is_hex_mark(*next)) {
                break;
            }
            ++next;
            number.phase = NumberPhase::after_x;
            [[fallthrough]];
        case NumberPhase::after_x:
            if (is_line_feed(*next)) {
                return next;
            }
            // Without a hex digit behind it, "0x" is the octal number 0
            // followed by an "x" that is passed over.
            if (digit_value(*next) >= 16) {
                number.phase = NumberPhase::rest;
                return next;
            }
            number.base = 16;
            break;
        case NumberPhase::digits:
            // The digits so far are gathered, so every further one is checked.
            {
                const Digits digits = read_checked_digits(next, number.base, number.magnitude);
                next = digits.end;
                number.magnitude = digits.magnitude;
            }
            number.end = offset_of(next);
            if (!is_line_feed(*next)) {
                number.phase = NumberPhase::rest;
            }
            return next;
        case NumberPhase::rest:
            return next;
    }
    number.phase = NumberPhase::digits;
    return read_digits(next, number);
}

// The first digits of a number, from 0.
const char* LineScanEngine::read_digits(const char* text, Number& number) const {
    const Digits digits = number.base == 16  ? gather_digits<16>(text)
                          : number.base == 8 ? gather_digits<8>(text)
                                             : gather_digits<10>(text);
    number.magnitude = digits.magnitude;
    if (digits.end != text) {
        number.has_digits = true;
        number.end = offset_of(digits.end);
    }
    if (!is_line_feed(*digits.end)) {
        number.phase = NumberPhase::rest;
    }
    return digits.end;
}

}  // namespace memscribe::detail
