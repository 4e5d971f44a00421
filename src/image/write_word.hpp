#pragma once

#include <array>
#include <ostream>

#include "image/instruction_word.hpp"

namespace memscribe {

// Writes the word as one line of 40 binary digits, most significant bit
// first, and flushes the stream. Returns whether the line reached the stream.
bool write_word(std::ostream& stream, InstructionWord word);

// One word's line, 40 binary digits and a line feed, built in a fixed array:
// no allocation, and handed to a stream in one piece.
using WordLine = std::array<char, instruction_word_bits + 1>;
WordLine word_line(InstructionWord word);

}  // namespace memscribe
