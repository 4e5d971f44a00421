#pragma once

#include <cstdint>
#include <string_view>

namespace memscribe {

// Reads the leading integer of one argument piece: an optional sign, then hex
// after "0x"/"0X", octal after a leading "0", decimal otherwise. Whatever
// follows the digits is ignored. A piece without digits, or whose value does
// not fit in 64 signed bits, reads as 0.
std::int64_t argument_value(std::string_view piece);

}  // namespace memscribe
