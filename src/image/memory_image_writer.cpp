#include "image/memory_image_writer.hpp"

#include "image/write_word.hpp"

namespace memscribe {

bool emit_word(const MemoryImageWriter& writer, InstructionWord word) {
    if (!write_word(writer.image, word)) {
        return false;
    }
    write_word(writer.console, word);
    return true;
}

}  // namespace memscribe
