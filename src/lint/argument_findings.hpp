#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe::lint {

// The bytes of a line that a check may quote: the line's first bytes, which
// may stop before its end on a long line.
struct KeptLine {
    std::string_view bytes;
    std::uint64_t line;  // its 1-based number

    // The bytes from `begin` to `end`, as far as they are kept.
    std::string_view text(std::uint64_t begin, std::uint64_t end) const;
    // The bytes from `begin` to `end` quoted for a message, or where they lie
    // ("the piece at column 5001", with `what` for "piece") when they start
    // past the kept bytes.
    std::string quote(std::uint64_t begin, std::uint64_t end, std::string_view what = "piece") const;
};

// Adds what is likely not meant in an argument that a command reads: how it
// reads as a number, and whether its value fits the field it fills.
// `stray_column`, when not 0, is where a stray byte in the piece stands for
// a separator: what the piece reads as follows from it, and the stray byte's
// finding carries the suggestion.
void add_argument_findings(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                           std::vector<Finding>& findings, std::uint64_t stray_column = 0);

// The hint of a finding that follows from the stray byte at `column`.
std::string follows_from_stray(std::uint64_t column);

}  // namespace memscribe::lint
