#include "app/console_line.hpp"

#include <string>

#include "image/write_line.hpp"

namespace memscribe {

void write_console_line(std::ostream& console, std::string_view text) {
    // Text and line feed in one piece, so the line is one write.
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    write_line(console, line);
}

}  // namespace memscribe
