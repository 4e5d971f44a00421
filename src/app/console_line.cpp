#include "app/console_line.hpp"

#include <string>

namespace memscribe {

void write_console_line(LineOutput& console, std::string_view text) {
    // Text and line feed in one piece, so the line is one write.
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    console.write_line(line);
}

}  // namespace memscribe
