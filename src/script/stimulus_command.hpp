#pragma once

#include <cstdint>
#include <vector>

namespace memscribe {

// The command code that a script keyword stands for; it fills the low byte of
// the command's first word. `none` marks a line that holds no known command.
enum class Opcode : std::uint8_t {
    none = 0,
    wal = 1,
    ral = 2,
    wfi = 6,
    slp = 7,
};

// One parsed script line: its command and every numeric argument on it, in
// order. An argument that held no number is listed as 0 so that later ones
// keep their positions.
struct StimulusCommand {
    Opcode opcode = Opcode::none;
    std::vector<std::int64_t> arguments;
};

}  // namespace memscribe
