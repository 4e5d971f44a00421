#pragma once

#include <string>
#include <string_view>

namespace memscribe::testing {

// Whether `text` is one JSON value, with white space around it, as a strict
// reader takes it: the grammar of RFC 8259 with nothing left out or added,
// well-formed UTF-8 throughout (no overlong form, no surrogate, nothing past
// U+10FFFF), no raw control byte in a string, and every \u escape of a
// surrogate in a pair. When it is not, `why` says where.
bool is_strict_json(std::string_view text, std::string* why = nullptr);

}  // namespace memscribe::testing
