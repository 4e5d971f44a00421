#pragma once

#include <ostream>
#include <string_view>

namespace memscribe {

// Writes one console line and flushes it at once, so that the transcript is
// complete up to the last line even if the run stops early. Console failures
// are deliberately not reported.
void write_console_line(std::ostream& console, std::string_view text);

}  // namespace memscribe
