#pragma once

#include <string>
#include <string_view>

namespace memscribe {

// Appends a byte as it can be seen on any terminal: printable ASCII as itself,
// every other byte as <XX> in hex, so that a stray byte in a message or a
// shown line is never invisible and never moves the cursor.
void append_visible(std::string& text, char byte);

// A file name as messages and headings show it: control bytes (below 0x20,
// and 0x7F) as <XX>, so that no name can end a line or start a forged one;
// every other byte, UTF-8 included, unchanged, so that an editor can still
// open the file by the name it is shown.
std::string visible_name(std::string_view name);

}  // namespace memscribe
