#pragma once

#include <string_view>

#include "image/line_output.hpp"

namespace memscribe {

// Writes one console line and flushes it at once, so that the transcript is
// complete up to the last line even if the run stops early. Console failures
// are deliberately not reported.
void write_console_line(LineOutput& console, std::string_view text);

}  // namespace memscribe
