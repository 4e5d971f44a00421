#pragma once

#include <string_view>

#include "image/line_output.hpp"

namespace memscribe {

// The seven console lines that open every run: the program's name between two
// rules, both file names, and two empty lines.
void write_banner(LineOutput& console, std::string_view program_name, std::string_view input_name,
                  std::string_view output_name);

}  // namespace memscribe
