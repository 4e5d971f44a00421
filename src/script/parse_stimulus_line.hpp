#pragma once

#include <string_view>

#include "script/stimulus_command.hpp"

namespace memscribe {

// Parses one script line, given without its line feed. Every byte string is a
// valid line: what is not understood becomes Opcode::none or an argument of 0.
StimulusCommand parse_stimulus_line(std::string_view line);

// The same, into a command the caller keeps from line to line: its argument
// list is refilled in place, so a run parses without allocating once the list
// has grown to the longest line's length.
void parse_stimulus_line(std::string_view line, StimulusCommand& command);

}  // namespace memscribe
