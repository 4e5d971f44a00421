#include "image/encode_command.hpp"

#include <cstdint>
#include <vector>

namespace memscribe {

namespace {

constexpr int field_shift = 8;
constexpr InstructionWord default_strobe = 0x0F;

// A 32-bit field in bits 39..8, taken from the low bits of the argument's
// two's-complement pattern; the rest fall off the top of the word.
InstructionWord upper_field(std::int64_t argument) {
    return (static_cast<InstructionWord>(argument) << field_shift) & instruction_word_mask;
}

InstructionWord command_word(const StimulusCommand& command) {
    const std::vector<std::int64_t>& arguments = command.arguments;
    const InstructionWord operand = arguments.empty() ? 0 : upper_field(arguments[0]);
    return operand | static_cast<InstructionWord>(command.opcode);
}

InstructionWord data_word(const StimulusCommand& command) {
    const std::vector<std::int64_t>& arguments = command.arguments;
    const InstructionWord data = arguments.size() >= 2 ? upper_field(arguments[1]) : 0;
    const InstructionWord strobe =
        arguments.size() >= 3 ? static_cast<InstructionWord>(arguments[2]) & 0xFF : default_strobe;
    return data | strobe;
}

}  // namespace

EncodedCommand encode_command(const StimulusCommand& command) {
    EncodedCommand encoded;
    if (command.opcode == Opcode::none) {
        return encoded;
    }
    encoded.words[encoded.count++] = command_word(command);
    if (command.opcode == Opcode::wal) {
        encoded.words[encoded.count++] = data_word(command);
    }
    return encoded;
}

}  // namespace memscribe
