#include "memscribe/image/spell_word.hpp"

#include <cstddef>
#include <cstring>

namespace memscribe {

namespace {

constexpr int bits_per_byte = 8;
constexpr int bytes_per_word = instruction_word_bits / bits_per_byte;

using ByteDigits = std::array<char, bits_per_byte>;

// The eight binary digits of every byte value, most significant first, so a
// word is spelled a byte at a time rather than a bit at a time.
constexpr std::array<ByteDigits, 256> byte_digits = [] {
    std::array<ByteDigits, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        for (std::size_t bit = 0; bit < bits_per_byte; ++bit) {
            table[value][bit] = ((value >> (bits_per_byte - 1 - bit)) & 1) != 0 ? '1' : '0';
        }
    }
    return table;
}();

}  // namespace

WordLine spell_word(InstructionWord word) {
    WordLine line{};
    for (int byte = 0; byte < bytes_per_word; ++byte) {
        const int shift = (bytes_per_word - 1 - byte) * bits_per_byte;
        const ByteDigits& digits = byte_digits[(word >> shift) & 0xFF];
        std::memcpy(line.data() + static_cast<std::ptrdiff_t>(byte) * bits_per_byte, digits.data(),
                    digits.size());
    }
    line.back() = '\n';
    return line;
}

}  // namespace memscribe
