#pragma once

#include <cstddef>
#include <string_view>

#include "memscribe/script/stimulus_command.hpp"

namespace memscribe::fuzzing {

// Checks memscribe-lint's view of a line (given without line feeds) against
// the converter's command for it: the lint, reading the line in two chunks
// cut at `cut`, must take the same opcode and arguments, and every finding
// must lie within the line and say something.
bool lint_reads_line_as(std::string_view line, std::size_t cut, const StimulusCommand& command);

// Checks the lint's shortcut for a line with nothing to say: a line (given
// without line feeds) that the lint takes for plain gives no finding when
// every check runs on it, so the shortcut never passes one over.
bool plain_line_gives_no_finding(std::string_view line);

}  // namespace memscribe::fuzzing
