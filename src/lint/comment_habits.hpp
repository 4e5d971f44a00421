#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "memscribe/command_table.hpp"

namespace memscribe::lint {

// The comments of other languages and of assemblers, which hands type by
// habit and which the converter reads otherwise: as pieces, or as a comment
// that swallows arguments.

// A stretch of a line: 0-based offsets, `end` one past its last byte.
struct Span {
    std::uint64_t begin;
    std::uint64_t end;
};

// The first piece of `line` at or after `from` and before `end`; empty (begin
// == end == `end`) when there is none.
Span next_piece(std::string_view line, std::uint64_t from, std::uint64_t end);

// How many bytes of another language's comment mark `piece` starts with:
// "//", "/*", or "--" not followed by a digit; 0 for none.
std::size_t foreign_mark_length(std::string_view piece);

// Whether a first piece is BASIC's remark, "rem" or "REM".
bool is_remark(std::string_view piece);

// A comment that hides arguments the command reads: where it lies on the
// line, and the text that likely was meant in that range, or empty where
// the meaning is not unique.
struct HiddenArguments {
    enum class Kind : std::uint8_t { immediate, number_after_keyword } kind;
    Span range;
    std::string suggestion;
};

// Looks at the comment that begins at `comment_begin` in `line` (the bytes
// kept of it), after `given` arguments of `command`: an assembler's
// immediate ("#$10", "#0x10", "#5") at a place the command reads, or a
// number behind a mark that follows the keyword directly ("# 0x10",
// ";0x20"). A comment that reads as words, or that opens after an argument,
// hides nothing.
std::optional<HiddenArguments> hidden_arguments(std::string_view line, std::uint64_t comment_begin,
                                                std::size_t given, const CommandEntry& command);

}  // namespace memscribe::lint
