#include "memscribe/image/encode_command.hpp"

#include <algorithm>
#include <cstdint>

namespace memscribe {

namespace {

constexpr int field_shift = 8;
constexpr InstructionWord default_strobe = 0x0F;

// A 32-bit field in bits 39..8, taken from the low bits of the argument's
// two's-complement pattern; the rest fall off the top of the word.
InstructionWord upper_field(std::int64_t argument) {
    return (static_cast<InstructionWord>(argument) << field_shift) & instruction_word_mask;
}

}  // namespace

EncodedCommand encode_command(const CompactCommand& command) {
    EncodedCommand encoded;
    if (command.opcode == Opcode::none) {
        return encoded;
    }
    const std::uint64_t count = command.argument_count;
    const auto& arguments = command.leading_arguments;
    const InstructionWord operand = count >= 1 ? upper_field(arguments[0]) : 0;
    encoded.words[encoded.count++] = operand | static_cast<InstructionWord>(command.opcode);
    if (command.opcode == Opcode::wal) {
        const InstructionWord data = count >= 2 ? upper_field(arguments[1]) : 0;
        const InstructionWord strobe =
            count >= 3 ? static_cast<InstructionWord>(arguments[2]) & 0xFF : default_strobe;
        encoded.words[encoded.count++] = data | strobe;
    }
    return encoded;
}

EncodedCommand encode_command(const StimulusCommand& command) {
    CompactCommand compact;
    compact.opcode = command.opcode;
    compact.argument_count = command.arguments.size();
    std::copy_n(command.arguments.begin(), std::min(command.arguments.size(), arguments_read),
                compact.leading_arguments.begin());
    return encode_command(compact);
}

}  // namespace memscribe
