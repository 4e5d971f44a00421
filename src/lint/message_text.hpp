#pragma once

#include <string>
#include <string_view>

namespace memscribe::lint {

// Appends a byte as it can be seen on any terminal: printable ASCII as itself,
// every other byte as <XX> in hex, so that a stray byte in a message or a
// shown line is never invisible and never moves the cursor.
void append_visible(std::string& text, char byte);

// A piece of a line in single quotes, with its bytes made visible; a piece
// longer than a message should carry is cut, and the cut is marked "...".
std::string quoted(std::string_view piece);

// A message with why it may have happened, in parentheses, and what was
// likely meant as a question; each is left out when empty.
std::string with_advice(std::string message, std::string_view hint, std::string_view suggestion);

}  // namespace memscribe::lint
