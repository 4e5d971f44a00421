#pragma once

#include <array>
#include <cstddef>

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
EncodedCommand encode_command(const CompactCommand& command);
EncodedCommand encode_command(const StimulusCommand& command);

}  // namespace memscribe
