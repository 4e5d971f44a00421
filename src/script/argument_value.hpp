#pragma once

#include <cstdint>
#include <string_view>

namespace memscribe {

// Reads the leading integer of one argument piece: an optional sign, then hex
// after "0x"/"0X", octal after a leading "0", decimal otherwise. Whatever
// follows the digits is ignored. A piece without digits, or whose value does
// not fit in 64 signed bits, reads as 0.
std::int64_t argument_value(std::string_view piece);

// The same reading at the front of `text`, which may run on past the piece:
// the sign, prefix and digits read are taken off its front, and whatever else
// the piece holds is left for the caller to pass over. A line is thus read
// once, not split into pieces first and then read again.
std::int64_t take_argument_value(std::string_view& text);

}  // namespace memscribe
