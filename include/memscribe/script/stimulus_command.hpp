#pragma once

#include <array>
#include <cstdint>
#include <string_view>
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

// Each command and the keyword that names it in a script.
struct CommandKeyword {
    Opcode opcode;
    std::string_view keyword;
};
inline constexpr std::array<CommandKeyword, 4> command_keywords = {{
    {Opcode::wal, "wal"},
    {Opcode::ral, "ral"},
    {Opcode::wfi, "wfi"},
    {Opcode::slp, "slp"},
}};

// One parsed script line: its command and every numeric argument on it, in
// order. An argument that held no number is listed as 0 so that later ones
// keep their positions.
struct StimulusCommand {
    Opcode opcode = Opcode::none;
    std::vector<std::int64_t> arguments;
};

// The most arguments any command reads.
inline constexpr std::size_t arguments_read = 3;

// What the encoder reads of a line: the command, its first three arguments
// and how many it has. The converter keeps this much of every line, so a line
// with any number of arguments costs the same fixed space.
struct CompactCommand {
    Opcode opcode = Opcode::none;
    std::uint64_t argument_count = 0;
    std::array<std::int64_t, arguments_read> leading_arguments{};
};

}  // namespace memscribe
