#pragma once

#include <ostream>

#include "image/instruction_word.hpp"

namespace memscribe {

// Writes the word as one line of 40 binary digits, most significant bit
// first, and flushes the stream. Returns whether the line reached the stream.
bool write_word(std::ostream& stream, InstructionWord word);

}  // namespace memscribe
