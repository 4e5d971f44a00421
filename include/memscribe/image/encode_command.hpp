#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "memscribe/command_table.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// The zero, one or two words of one command, in the order they are written.
struct EncodedCommand {
    std::array<InstructionWord, 2> words{};
    std::size_t count = 0;

    const InstructionWord* begin() const { return words.data(); }
    const InstructionWord* end() const { return words.data() + count; }
};

// Opcode::none gives no word, `wal` a command word and a data word, every
// other command one command word. Surplus arguments are ignored, missing ones
// take their defaults, and bits that do not fit a field are dropped.
EncodedCommand encode_command(const StimulusCommand& command);
// The same from what the converter keeps of a line; inline, as it runs for
// every line converted.
inline EncodedCommand encode_command(const CompactCommand& command);

namespace encoding {

// Where the operand and data fields start: above the opcode and the strobe.
inline constexpr int field_shift = static_cast<int>(layout_of(Field::operand).shift);
static_assert(layout_of(Field::data).shift == layout_of(Field::operand).shift);
inline constexpr InstructionWord default_strobe = layout_of(Field::strobe).default_value;

// The 32-bit field above bits 7..0, taken from the low bits of the
// argument's two's-complement pattern; the rest are dropped.
constexpr InstructionWord upper_field(std::int64_t argument) {
    return place_in_field(Field::operand, argument);
}

}  // namespace encoding

inline EncodedCommand encode_command(const CompactCommand& command) {
    if (command.opcode == Opcode::none) {
        return EncodedCommand{};
    }
    const std::uint64_t count = command.argument_count;
    const auto& arguments = command.leading_arguments;
    const InstructionWord operand = count >= 1 ? encoding::upper_field(arguments[0]) : 0;
    const InstructionWord command_word = operand | static_cast<InstructionWord>(command.opcode);
    if (command.opcode != Opcode::wal) {
        return EncodedCommand{{command_word, 0}, 1};
    }
    const InstructionWord data = count >= 2 ? encoding::upper_field(arguments[1]) : 0;
    const InstructionWord strobe =
        count >= 3 ? place_in_field(Field::strobe, arguments[2]) : encoding::default_strobe;
    return EncodedCommand{{command_word, data | strobe}, 2};
}

}  // namespace memscribe
