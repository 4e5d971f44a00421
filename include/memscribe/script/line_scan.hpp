#pragma once

#include <cstdint>

#include "memscribe/command_table.hpp"

namespace memscribe {

/// How an argument piece read as a number.
enum class NumberReading : std::uint8_t {
    value,         ///< digits were read and the value fits in 64 signed bits
    no_digits,     ///< the piece has no leading number; it counts as 0
    out_of_range,  ///< the value does not fit in 64 signed bits; it counts as 0
};

/// The first piece of a line, known keyword or not. Places are 0-based byte
/// offsets from the start of the line; an end is one past the last byte.
struct KeywordPiece {
    std::uint64_t begin;
    std::uint64_t end;
    Opcode opcode;  ///< Opcode::none for a piece that is no keyword
};

/// Every piece after the keyword, read as a number: an optional sign, then
/// hex after "0x" or "0X" and a hex digit, octal after a leading "0", decimal
/// otherwise. The number stops at the first byte that is no part of it.
struct ArgumentPiece {
    std::uint64_t begin;
    std::uint64_t number_end;  ///< one past the sign, prefix and digits read; `begin` if none
    std::uint64_t end;
    std::int64_t value;  ///< 0 unless `reading` is NumberReading::value
    NumberReading reading;
    std::uint8_t base;  ///< 8, 10 or 16
};

}  // namespace memscribe

// The scanner's tables, state and template bodies.
#include "memscribe/script/detail/line_scan_detail.hpp"

namespace memscribe {

/// Reads script lines in one pass over their bytes and tells a receiver what
/// it finds: the keyword, each argument with its value, and where a comment
/// begins. A line may come in several chunks, as a reader with a fixed buffer
/// hands over a line longer than the buffer; the scanner keeps what it needs
/// of an unfinished piece from one chunk to the next.
///
/// A chunk runs from `text` to `end`, and *end must be a line feed: a
/// sentinel that the caller places behind the bytes, or the line's own. The
/// scan stops at the first line feed, so no loop over the line needs a bounds
/// check, and a reader finds each line's end in the same pass. The bytes from
/// `text` on may hold further lines behind that first line feed.
///
/// A receiver has these members, called in the order of the pieces:
///
///     void keyword(const KeywordPiece&);   // at most once per line, first
///     void argument(const ArgumentPiece&); // once per argument piece
///     void comment(std::uint64_t begin);   // at most once per line, last
class LineScanner {
public:
    /// Scans from `text` to the first line feed and returns its address. At a
    /// line feed before `end` the line has ended: every piece is reported and
    /// the scanner is ready for the next line. At `end` the line goes on in
    /// the next chunk, or is ended by finish().
    template <class Receiver>
    const char* scan(const char* text, const char* end, Receiver& receiver) {
        return engine_.scan(text, end, receiver);
    }

    /// Ends the line: reports the piece that the last chunk left open and
    /// makes the scanner ready for the next line. After a line that ended at
    /// its own line feed it does nothing.
    template <class Receiver>
    void finish(Receiver& receiver) {
        engine_.finish(receiver);
    }

private:
    detail::LineScanEngine engine_;
};

}  // namespace memscribe
