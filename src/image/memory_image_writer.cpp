/*
 * Writes one spelled line to two streams, the image before the console, and lets only the image's
 * result decide the return value.
 */
#include "image/memory_image_writer.hpp"

#include "image/write_word.hpp"

namespace memscribe {

bool emit_word(const MemoryImageWriter& writer, InstructionWord word) {
    // Spelled once for both streams.
    const WordLine line = word_line(word);
    if (!write_word_line(writer.image, line)) {
        return false;
    }
    write_word_line(writer.console, line);
    return true;
}

}  // namespace memscribe
