#pragma once

#include <string>
#include <string_view>

namespace memscribe {

// Appends a byte as <XX> in hex.
void append_in_brackets(std::string& text, unsigned char value);

// Appends a byte as it can be seen on any terminal: printable ASCII as itself,
// every other byte as <XX> in hex, so that a stray byte in a message or a
// shown line is never invisible and never moves the cursor. Inline, as
// messages quote their pieces through it a byte at a time.
inline void append_visible(std::string& text, char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F) {
        text.push_back(byte);
    } else {
        append_in_brackets(text, value);
    }
}

// A file name as messages and headings show it: control bytes (below 0x20,
// and 0x7F) as <XX>, so that no name can end a line or start a forged one;
// every other byte, UTF-8 included, unchanged, so that an editor can still
// open the file by the name it is shown.
std::string visible_name(std::string_view name);

}  // namespace memscribe
