#pragma once

#include <string>
#include <string_view>

#include "lint/finding.hpp"

// The texts memscribe-lint shows besides findings.
namespace memscribe::lint::usage_text {

inline constexpr std::string_view program = "memscribe-lint";
// Where the codes are described in full: the manual page, as a URI.
inline constexpr std::string_view manual_uri = "man:memscribe-lint(1)";

// The help, with the codes as the code table has them.
std::string help();

// One line a code: its name, then "on" or "off" by default and its
// severity, as "octal off note"; tools read the first word of each line.
std::string code_list();

// What a code means, why it matters, an example and its mending.
std::string explanation(Code code);

}  // namespace memscribe::lint::usage_text
