#pragma once

#include <string_view>

#include "image/instruction_word.hpp"
#include "image/line_output.hpp"
#include "image/write_word.hpp"

namespace memscribe {

// Mirrors every word written to the memory image on the console. It refers to
// both outputs without owning them and keeps no other state.
struct MemoryImageWriter {
    LineOutput& image;
    LineOutput& console;
};

// Writes the word's line to the image and, once it is there, to the console.
// Returns false when the image write failed; the console line is then left
// out, so the console never shows a word that the image lacks. Console
// failures are not reported. Inline, as it runs between two system calls for
// every word.
inline bool emit_word(const MemoryImageWriter& writer, InstructionWord word) {
    // Spelled once for both outputs.
    const WordLine spelled = word_line(word);
    const std::string_view line(spelled.data(), spelled.size());
    if (!writer.image.write_line(line)) {
        return false;
    }
    writer.console.write_line(line);
    return true;
}

}  // namespace memscribe
