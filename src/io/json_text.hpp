#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace memscribe {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when its first byte starts none: no overlong form, no surrogate, nothing
// past U+10FFFF.
std::size_t utf8_sequence_length(std::string_view text);

// A JSON string that a strict reader takes: quotes and backslashes escaped,
// control bytes as \u00XX, well-formed UTF-8 as it is, and each byte that is
// no part of well-formed UTF-8 as \ufffd, the replacement character. Sets
// `replaced` when there was such a byte.
std::string json_string(std::string_view text, bool* replaced = nullptr);

// Appends a JSON object's text field `"NAME": "TEXT"`, as the JSON form
// writes its fields: valid UTF-8 whatever `text` holds, and when it held bytes
// that are no UTF-8, a second field "NAME_bytes" with all its bytes in hex.
void append_json_text_field(std::string& json, std::string_view name, std::string_view text);

}  // namespace memscribe
