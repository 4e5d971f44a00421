#pragma once

#include <string_view>

#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// Parses one script line, given without its line feed. Every byte string is a
// valid line: what is not understood becomes Opcode::none or an argument of 0.
StimulusCommand parse_stimulus_line(std::string_view line);

}  // namespace memscribe
