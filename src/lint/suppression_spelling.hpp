#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace memscribe::lint {

// A comment that looks like a suppression ("memscribe-lint" in any case,
// with or without its colon, then "disable" in any case, with or without
// blanks around "=", and a list that may be empty) but is not spelled as
// one, and so silences nothing.
struct MisspeltSuppression {
    std::size_t begin;  // offsets in the comment; `end` one past the list
    std::size_t end;
    // The right spelling of the range, with each code as it is meant; empty
    // when the list names no code.
    std::string spelling;
};

// Whether the comment holds "memscribe-lint" in any case: only then can it
// look like a suppression. Asked of every comment, so it is quick.
bool mentions_the_lint(std::string_view comment);

// The first place in the comment that looks like a suppression and is none.
std::optional<MisspeltSuppression> misspelt_suppression(std::string_view comment);

}  // namespace memscribe::lint
