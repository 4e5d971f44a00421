#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "memscribe/script/script_bytes.hpp"

namespace memscribe::lint_suppression {

// A script comment that holds "memscribe-lint: disable=CODE[,CODE...]"
// silences those codes of memscribe-lint on its line. Spelled here once: the
// lint reads it, and a program that writes scripts writes it where a line
// means what the lint would question.
inline constexpr std::string_view directive = "memscribe-lint:";
inline constexpr std::string_view disable = "disable=";

namespace detail {

inline constexpr std::array<char, separator_bytes.size() + 1> list_end_bytes = [] {
    std::array<char, separator_bytes.size() + 1> bytes{};
    for (std::size_t at = 0; at < separator_bytes.size(); ++at) {
        bytes[at] = separator_bytes[at];
    }
    bytes.back() = ',';
    return bytes;
}();

}  // namespace detail

// What ends a code's name in the list: a comma, which another name follows
// after any separators, or a separator, which ends the list.
inline constexpr std::string_view list_ends(detail::list_end_bytes.data(), detail::list_end_bytes.size());

// The codes that a script written back from an image may need to silence,
// which the lint's code table names by these spellings: a `wal` whose data
// word is all zero, meant when the image holds one,
inline constexpr std::string_view zero_data_word = "zero-data-word";
// and a script without a command, whose image is the end word alone (told
// on line 1, so silenced by a comment there).
inline constexpr std::string_view no_command = "no-command";

}  // namespace memscribe::lint_suppression
