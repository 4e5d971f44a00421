#pragma once

#include <ostream>

#include "image/instruction_word.hpp"

namespace memscribe {

// Mirrors every word written to the memory image on the console. It refers to
// both streams without owning them and keeps no other state.
struct MemoryImageWriter {
    std::ostream& image;
    std::ostream& console;
};

// Writes the word's line to the image and, once it is there, to the console.
// Returns false when the image write failed; the console line is then left
// out, so the console never shows a word that the image lacks. Console
// failures are not reported.
bool emit_word(const MemoryImageWriter& writer, InstructionWord word);

}  // namespace memscribe
