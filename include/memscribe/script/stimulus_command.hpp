#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "memscribe/command_table.hpp"

namespace memscribe {

// One parsed script line: its command and every numeric argument on it, in
// order. An argument that held no number is listed as 0 so that later ones
// keep their positions.
struct StimulusCommand {
    Opcode opcode = Opcode::none;
    std::vector<std::int64_t> arguments;
};

// What the encoder reads of a line: the command, its first three arguments
// and how many it has. The converter keeps this much of every line, so a line
// with any number of arguments costs the same fixed space.
struct CompactCommand {
    Opcode opcode = Opcode::none;
    std::uint64_t argument_count = 0;
    std::array<std::int64_t, arguments_read> leading_arguments{};
};

}  // namespace memscribe
