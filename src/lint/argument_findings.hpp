#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "lint/literal_advice.hpp"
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
    void append_quote(std::string& message, std::uint64_t begin, std::uint64_t end,
                      std::string_view what = "piece") const;
};

// Whether an argument reads whole as a number that fits its field and reads
// the same in octal as in decimal: nothing to say of it, which is so for
// nearly every argument, so this is asked first, inline.
namespace detail {
struct FieldBounds {
    std::int64_t lowest;
    std::int64_t highest;
};
// Each field's bounds, in the order of Field, worked out once.
inline constexpr std::array<FieldBounds, field_layouts.size()> field_bounds = [] {
    std::array<FieldBounds, field_layouts.size()> bounds{};
    for (std::size_t index = 0; index < bounds.size(); ++index) {
        bounds[index] = {lowest_accepted(field_layouts[index].width),
                         highest_accepted(field_layouts[index].width)};
    }
    return bounds;
}();
}  // namespace detail

inline bool reads_plainly(const ArgumentPiece& piece, Field field) {
    const detail::FieldBounds& bounds = detail::field_bounds[static_cast<std::size_t>(field)];
    return piece.reading == NumberReading::value && piece.number_end == piece.end &&
           piece.value >= bounds.lowest && piece.value <= bounds.highest &&
           (piece.base != 8 || (piece.value < 8 && piece.value > -8));
}

// Adds what is likely not meant in an argument that a command reads: how it
// reads as a number, and whether its value fits its field. `stray_column`,
// when not 0, is where a stray byte in the piece stands for a separator: what
// the piece reads as follows from it, and the stray byte's finding carries
// the suggestion.
// `place` tells where the piece stands, for a piece that holds several
// arguments.
void add_doubtful_argument_findings(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                                    std::vector<Finding>& findings, std::uint64_t stray_column,
                                    const ArgumentPlace& place);

inline void add_argument_findings(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                                  std::vector<Finding>& findings, std::uint64_t stray_column = 0,
                                  const ArgumentPlace& place = {}) {
    if (stray_column != 0 || !reads_plainly(piece, field)) {
        add_doubtful_argument_findings(piece, field, kept, findings, stray_column, place);
    }
}

// A value read, in the base its piece was written in: hex for hex, so that
// '0xDEADBEEFh' reads as 0xdeadbeef rather than as 3735928559.
std::string value_as_written(std::int64_t value, unsigned base);

// The hint of a finding that follows from the stray byte at `column`.
std::string follows_from_stray(std::uint64_t column);

}  // namespace memscribe::lint
