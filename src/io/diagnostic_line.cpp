/*
 * Joins a place, a severity, a message and an optional code into one line; the texts go in
 * unescaped and no line feed is added.
 */
#include "io/diagnostic_line.hpp"

namespace memscribe {

std::string diagnostic_line(const SourcePlace& place, std::string_view severity, std::string_view message,
                            std::string_view code) {
    std::string line(place.file);
    line.append(":").append(std::to_string(place.line)).append(":").append(std::to_string(place.column));
    line.append(": ").append(severity).append(": ").append(message);
    if (!code.empty()) {
        line.append(" [").append(code).append("]");
    }
    return line;
}

}  // namespace memscribe
