#include "image/write_word.hpp"

#include <array>
#include <cstddef>

namespace memscribe {

bool write_word(std::ostream& stream, InstructionWord word) {
    // The digits and the newline go out in one write and one flush, so a word
    // costs one system call on its way to the file.
    std::array<char, instruction_word_bits + 1> line{};
    std::size_t position = 0;
    for (int bit = instruction_word_bits - 1; bit >= 0; --bit) {
        line[position++] = ((word >> bit) & 1) != 0 ? '1' : '0';
    }
    line[position] = '\n';
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.flush();
    return stream.good();
}

}  // namespace memscribe
