#pragma once

#include <array>

#include "memscribe/image/instruction_word.hpp"

namespace memscribe {

// One word's line in the memory image: 40 binary digits, most significant bit
// first, and a line feed, in a fixed array that is handed on in one piece.
using WordLine = std::array<char, instruction_word_bits + 1>;

WordLine spell_word(InstructionWord word);

}  // namespace memscribe
