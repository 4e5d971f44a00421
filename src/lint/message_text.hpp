#pragma once

#include <string>
#include <string_view>

#include "io/visible_bytes.hpp"

namespace memscribe::lint {

// A piece of a line in single quotes, with its bytes made visible; a piece
// longer than a message should carry is cut, and the cut is marked "...".
std::string quoted(std::string_view piece);
// The same, appended to `text`; `cut` marks the piece as cut whatever its
// length.
void append_quoted(std::string& text, std::string_view piece, bool cut = false);

// A message with why it may have happened, in parentheses, and what was
// likely meant as a question; each is left out when empty.
std::string with_advice(std::string message, std::string_view hint, std::string_view suggestion);

}  // namespace memscribe::lint
