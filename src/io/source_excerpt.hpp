#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace memscribe {

// The line under a finding as compilers show it: the line with its bytes
// made visible and tabs expanded to every eighth column, then a caret under
// `column` and tildes to `end_column` (1-based byte columns, the end
// included), each ending in a line feed. `kept` is the line's first bytes; a
// column past them shows no excerpt (an empty string).
std::string source_excerpt(std::string_view kept, std::uint64_t column, std::uint64_t end_column);

}  // namespace memscribe
