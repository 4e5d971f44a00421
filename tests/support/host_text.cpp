/*
 * Converts text between '\n' line ends and the host's own, and models what a text-mode read makes
 * of raw bytes. All three functions take their behaviour from host_line_end, so the same code
 * serves each host.
 */
#include "support/host_text.hpp"

#include <cstddef>

namespace memscribe::testing {

std::string with_host_line_ends(std::string_view text) {
    std::string translated;
    translated.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            translated.append(host_line_end);
        } else {
            translated += c;
        }
    }
    return translated;
}

std::string without_host_line_ends(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t line_end = bytes.find(host_line_end);
        // With no line end left, line_end is npos and substr takes the whole rest. With CR LF as
        // line end, "a\r\nb" gives "a\nb", and a CR without a line feed after it is kept.
        text.append(bytes.substr(0, line_end));
        if (line_end == std::string_view::npos) {
            break;
        }
        text += '\n';
        bytes.remove_prefix(line_end + host_line_end.size());
    }
    return text;
}

std::string as_read_in_text_mode(std::string_view bytes) {
    // A host whose line feed is written unchanged reads every byte unchanged.
    if (host_line_end == "\n") {
        return std::string(bytes);
    }
    // Without a Ctrl-Z, find gives npos and the whole input is kept.
    const std::string_view before_end = bytes.substr(0, bytes.find('\x1A'));
    std::string read;
    read.reserve(before_end.size());
    for (std::size_t index = 0; index < before_end.size(); ++index) {
        // Only the CR of a pair is dropped; its line feed is copied in the next round, so "\r\r\n"
        // reads as "\r\n". At the last byte compare sees one character only, so a final CR stays.
        const bool starts_cr_lf = before_end.compare(index, 2, "\r\n") == 0;
        if (!starts_cr_lf) {
            read += before_end[index];
        }
    }
    return read;
}

}  // namespace memscribe::testing
