#include "memscribe/script/line_scan.hpp"

namespace memscribe {

LineScanner::Digits LineScanner::read_checked_digits(const char* text, unsigned base,
                                                     std::uint64_t magnitude) {
    // Up to this a digit more cannot leave the unsigned 64-bit range.
    const std::uint64_t safe_magnitude = highest_magnitude / base;
    const char* next = text;
    for (std::uint64_t digit = digit_value(*next); digit < base; digit = digit_value(*++next)) {
        magnitude = magnitude <= safe_magnitude ? magnitude * base + digit : overflowed;
    }
    return Digits{next, magnitude};
}

}  // namespace memscribe
