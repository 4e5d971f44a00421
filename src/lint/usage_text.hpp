#pragma once

#include <string>
#include <string_view>

// The texts memscribe-lint shows besides findings.
namespace memscribe::lint::usage_text {

inline constexpr std::string_view program = "memscribe-lint";

// The help, with the codes as the code table has them.
std::string help();

}  // namespace memscribe::lint::usage_text
