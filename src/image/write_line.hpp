#pragma once

#include <ostream>
#include <string_view>

namespace memscribe {

// Writes a line that already ends in its newline as one write followed by one
// flush, so that the line leaves the process in a single system call. Returns
// whether the line reached the stream.
bool write_line(std::ostream& stream, std::string_view line);

}  // namespace memscribe
