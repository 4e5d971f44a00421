#pragma once

#include <cstdint>

namespace memscribe {

// One 40-bit memory word, bits 39..0; the bits above 39 are always zero.
using InstructionWord = std::uint64_t;

inline constexpr int instruction_word_bits = 40;
inline constexpr InstructionWord instruction_word_mask = (InstructionWord{1} << instruction_word_bits) - 1;

// Written once after the last command; a reader of the image stops at it.
inline constexpr InstructionWord end_word = 0;

}  // namespace memscribe
