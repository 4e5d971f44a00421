#pragma once

// The inner workings of LineScanner: its tables, its state and the bodies of
// its templates, inline so that a read loop compiles into one piece with it.
// Included by memscribe/script/line_scan.hpp behind the pieces it reports;
// include that instead.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "memscribe/command_table.hpp"
#include "memscribe/detail/cold.hpp"
#include "memscribe/script/script_bytes.hpp"

namespace memscribe::detail {

class LineScanEngine {
public:
    // As LineScanner::scan and LineScanner::finish.
    template <class Receiver>
    const char* scan(const char* text, const char* end, Receiver& receiver);
    template <class Receiver>
    void finish(Receiver& receiver);

private:
    // Where the line stands: before its first piece, between two pieces, or
    // in a piece that the last chunk left open.
    enum class Phase : std::uint8_t { line_start, between_pieces, keyword, argument, comment };
    // A sign counts as one, and a comment mark starts a comment, only as the
    // first byte of a piece.
    enum class ByteClass : std::uint8_t { piece, plus, minus, comment_mark, separator, line_feed };
    // Where the reading of an argument stands, so that a chunk may end
    // anywhere in it.
    enum class NumberPhase : std::uint8_t { sign, first_digit, after_zero, after_x, digits, rest };

    struct Number {
        NumberPhase phase = NumberPhase::sign;
        bool negative = false;
        std::uint8_t base = 10;
        // Gathered unsigned, so that the lowest value, whose magnitude is one
        // more than the highest, is reached with a "-"; `overflowed` once the
        // digits have left every 64-bit range.
        std::uint64_t magnitude = 0;
        bool has_digits = false;
        std::uint64_t end = 0;  // one past the last byte read, once there are digits
    };

    static constexpr std::uint64_t overflowed = ~std::uint64_t{0};
    static constexpr std::uint64_t highest_magnitude = std::uint64_t{1} << 63;

    static ByteClass byte_class(char byte) { return byte_classes[static_cast<unsigned char>(byte)]; }
    static std::uint64_t digit_value(char byte) { return memscribe::digit_value(byte); }
    static bool is_separator(char byte) { return byte_class(byte) == ByteClass::separator; }
    static bool is_piece_byte(char byte) { return byte_class(byte) <= ByteClass::comment_mark; }
    static bool is_line_feed(char byte) { return byte_class(byte) == ByteClass::line_feed; }
    // A piece that is no comment starts with one of these classes.
    static bool starts_keyword_or_argument(ByteClass first) { return first < ByteClass::comment_mark; }
    static const char* skip_separators(const char* text) {
        while (is_separator(*text)) {
            ++text;
        }
        return text;
    }
    // The line feed at `end` stops the search if none comes before it.
    static const char* skip_to_line_feed(const char* text, const char* end) {
        return static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text) + 1));
    }
    static const char* skip_piece(const char* text) {
        while (is_piece_byte(*text)) {
            ++text;
        }
        return text;
    }
    // Every known keyword has three bytes, so that length is tried before the
    // loop. A byte is read only when the one before it is a piece byte, so
    // never beyond the line feed.
    static_assert(keyword_length == 3, "skip_keyword tries three bytes");
    static const char* skip_keyword(const char* text) {
        if (is_piece_byte(text[1]) && is_piece_byte(text[2]) && !is_piece_byte(text[3])) {
            return text + 3;
        }
        return skip_piece(text);
    }

    // Makes the scanner ready for the first chunk of a line.
    void start_line();
    std::uint64_t offset_of(const char* byte) const {
        return chunk_offset_ + static_cast<std::uint64_t>(byte - chunk_);
    }
    static Opcode opcode_of(const char* keyword, std::uint64_t length);
    // The phased reading of a number, for a piece that a chunk's end cuts;
    // defined out of line and marked cold, so that the compiler lays out the
    // common path of a scan first.
    MEMSCRIBE_COLD const char* read_number(const char* text, Number& number) const;
    const char* read_digits(const char* text, Number& number) const;
    struct Digits {
        const char* end;
        std::uint64_t magnitude;
    };
    template <unsigned base>
    static Digits gather_digits(const char* text);
    // Reads digits of `base` with a range check on each; for long numbers and
    // numbers that a chunk's end cut short, so kept out of the common path.
    static Digits read_checked_digits(const char* text, unsigned base, std::uint64_t magnitude);
    // Each reads one piece from its first byte and returns where it stopped:
    // at the separator or line feed that ends it. An argument's reader is
    // given the class of that byte, which tells its sign.
    template <class Receiver>
    const char* scan_keyword(const char* piece, const char* end, Receiver& receiver);
    template <class Receiver>
    const char* scan_argument(const char* piece, ByteClass first, const char* end, Receiver& receiver);
    // Reads on in a piece that the last chunk left open, and returns where it
    // stopped: at the separator that ends it, or at a line feed.
    template <class Receiver>
    const char* resume_piece(const char* text, const char* end, Receiver& receiver);
    // Keeps what the next chunk needs of a piece that runs up to the chunk's
    // end at `stop`.
    void keep_keyword(const char* piece, const char* stop);
    void keep_argument(const char* piece, const Number& number);
    template <class Receiver>
    static void report_argument(std::uint64_t begin, const Number& number, std::uint64_t end,
                                Receiver& receiver);

    // The separators and the line feed, which also ends the scan.
    static constexpr std::array<ByteClass, 256> byte_classes = [] {
        std::array<ByteClass, 256> table{};
        for (const char byte : separator_bytes) {
            table[static_cast<unsigned char>(byte)] = ByteClass::separator;
        }
        table['\n'] = ByteClass::line_feed;
        table['+'] = ByteClass::plus;
        table['-'] = ByteClass::minus;
        for (const char byte : comment_marks) {
            table[static_cast<unsigned char>(byte)] = ByteClass::comment_mark;
        }
        return table;
    }();

    Phase phase_ = Phase::line_start;
    const char* chunk_ = nullptr;     // the chunk being scanned
    std::uint64_t chunk_offset_ = 0;  // where it starts in the line
    // An open piece: where it began, and what is read of it so far.
    std::uint64_t piece_begin_ = 0;
    std::uint64_t keyword_length_ = 0;
    std::array<char, 3> keyword_{};  // the first three bytes
    Number number_;
};

template <class Receiver>
const char* LineScanEngine::scan(const char* text, const char* end, Receiver& receiver) {
    chunk_ = text;
    const char* next = text;
    if (phase_ == Phase::line_start) {
        // The first piece is the keyword even when it is no known one, so a
        // command name never ends up among the arguments.
        next = skip_separators(next);
        if (starts_keyword_or_argument(byte_class(*next))) {
            next = scan_keyword(next, end, receiver);
        }
    } else if (phase_ != Phase::between_pieces) {
        next = resume_piece(next, end, receiver);
    }
    for (;;) {
        next = skip_separators(next);
        const ByteClass first = byte_class(*next);
        if (starts_keyword_or_argument(first)) {
            next = scan_argument(next, first, end, receiver);
            continue;
        }
        if (first == ByteClass::comment_mark) {
            // The rest of the line is comment, whatever it holds.
            receiver.comment(offset_of(next));
            phase_ = Phase::comment;
            next = skip_to_line_feed(next, end);
        }
        break;
    }
    if (next == end) {
        // The line may go on in the next chunk.
        chunk_offset_ += static_cast<std::uint64_t>(next - text);
    } else {
        start_line();
    }
    return next;
}

template <class Receiver>
inline const char* LineScanEngine::scan_keyword(const char* piece, const char* end, Receiver& receiver) {
    const char* const next = skip_keyword(piece);
    if (next == end) {
        keep_keyword(piece, next);
        return next;
    }
    phase_ = Phase::between_pieces;
    const auto length = static_cast<std::uint64_t>(next - piece);
    receiver.keyword(KeywordPiece{offset_of(piece), offset_of(next), opcode_of(piece, length)});
    return next;
}

// An argument that lies whole in the chunk is read here in one go: no byte
// of it is a line feed, so none needs a check. One that the chunk's end cuts
// is read again from its start, in the phases that a later chunk goes on from.
template <class Receiver>
inline const char* LineScanEngine::scan_argument(const char* piece, ByteClass first, const char* end,
                                                 Receiver& receiver) {
    const char* next = first == ByteClass::piece ? piece : piece + 1;
    const bool negative = first == ByteClass::minus;
    std::uint8_t base = 10;
    Digits digits{};
    if (*next != '0') {
        digits = gather_digits<10>(next);
    } else if (is_hex_mark(next[1]) && digit_value(next[2]) < 16) {
        base = 16;
        next += 2;
        digits = gather_digits<16>(next);
    } else {
        // Without a hex digit behind it, "0x" is the octal number 0
        // followed by an "x" that is passed over.
        base = 8;
        digits = gather_digits<8>(next);
    }
    const char* const stop = skip_piece(digits.end);
    if (stop == end) {
        Number number;
        next = read_number(piece, number);
        if (number.phase == NumberPhase::rest) {
            next = skip_piece(next);
        }
        keep_argument(piece, number);
        return next;
    }
    Number number;
    number.negative = negative;
    number.base = base;
    number.magnitude = digits.magnitude;
    number.has_digits = digits.end != next;
    number.end = offset_of(digits.end);
    report_argument(offset_of(piece), number, offset_of(stop), receiver);
    return stop;
}

template <class Receiver>
void LineScanEngine::finish(Receiver& receiver) {
    if (phase_ == Phase::keyword) {
        receiver.keyword(
            KeywordPiece{piece_begin_, chunk_offset_, opcode_of(keyword_.data(), keyword_length_)});
    } else if (phase_ == Phase::argument) {
        report_argument(piece_begin_, number_, chunk_offset_, receiver);
    }
    start_line();
}

inline void LineScanEngine::start_line() {
    phase_ = Phase::line_start;
    chunk_offset_ = 0;
}

template <class Receiver>
const char* LineScanEngine::resume_piece(const char* text, const char* end, Receiver& receiver) {
    const char* next = text;
    if (phase_ == Phase::comment) {
        return skip_to_line_feed(next, end);
    }
    if (phase_ == Phase::keyword) {
        next = skip_piece(next);
        const auto length = static_cast<std::uint64_t>(next - text);
        for (std::uint64_t i = 0; i < length && keyword_length_ + i < keyword_.size(); ++i) {
            keyword_[keyword_length_ + i] = text[i];
        }
        keyword_length_ += length;
        if (next != end) {
            receiver.keyword(
                KeywordPiece{piece_begin_, offset_of(next), opcode_of(keyword_.data(), keyword_length_)});
            phase_ = Phase::between_pieces;
        }
        return next;
    }
    if (number_.phase != NumberPhase::rest) {
        next = read_number(next, number_);
    }
    if (number_.phase == NumberPhase::rest) {
        next = skip_piece(next);
    }
    if (next != end) {
        report_argument(piece_begin_, number_, offset_of(next), receiver);
        phase_ = Phase::between_pieces;
    }
    return next;
}

inline void LineScanEngine::keep_keyword(const char* piece, const char* stop) {
    phase_ = Phase::keyword;
    piece_begin_ = offset_of(piece);
    keyword_length_ = static_cast<std::uint64_t>(stop - piece);
    for (std::size_t i = 0; i < keyword_.size() && i < keyword_length_; ++i) {
        keyword_[i] = piece[i];
    }
}

inline void LineScanEngine::keep_argument(const char* piece, const Number& number) {
    phase_ = Phase::argument;
    piece_begin_ = offset_of(piece);
    number_ = number;
}

template <class Receiver>
void LineScanEngine::report_argument(std::uint64_t begin, const Number& number, std::uint64_t end,
                                     Receiver& receiver) {
    // A piece with no digits has the magnitude 0, so its value is 0 too.
    const std::uint64_t limit = number.negative ? highest_magnitude : highest_magnitude - 1;
    NumberReading reading = number.has_digits ? NumberReading::value : NumberReading::no_digits;
    std::int64_t value = 0;
    if (number.magnitude > limit) {
        reading = NumberReading::out_of_range;
    } else {
        // Two's complement negation in unsigned arithmetic avoids signed
        // overflow at the lowest value.
        value = static_cast<std::int64_t>(number.negative ? ~number.magnitude + 1 : number.magnitude);
    }
    receiver.argument(
        ArgumentPiece{begin, number.has_digits ? number.end : begin, end, value, reading, number.base});
}

inline Opcode LineScanEngine::opcode_of(const char* keyword, std::uint64_t length) {
    if (length != keyword_length) {
        return Opcode::none;
    }
    constexpr auto packed = [](const char* bytes) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2]));
    };
    // A switch over the table's keywords, which the compiler turns into a
    // few comparisons.
    static_assert(commands.size() == 4, "one case below for each command");
    switch (packed(keyword)) {
        case packed(commands[0].keyword.data()):
            return commands[0].opcode;
        case packed(commands[1].keyword.data()):
            return commands[1].opcode;
        case packed(commands[2].keyword.data()):
            return commands[2].opcode;
        case packed(commands[3].keyword.data()):
            return commands[3].opcode;
        default:
            return Opcode::none;
    }
}

template <unsigned base>
LineScanEngine::Digits LineScanEngine::gather_digits(const char* text) {
    // Locals only, so that the value stays in a register: a byte read
    // through a pointer could otherwise be taken for it.
    const char* next = text;
    std::uint64_t magnitude = 0;
    for (std::uint64_t digit = digit_value(*next); digit < base; digit = digit_value(*++next)) {
        magnitude = magnitude * base + digit;
    }
    // This many digits cannot leave the range, so they need no check each;
    // a longer run is read again with one.
    constexpr std::ptrdiff_t unchecked_digits = base == 16 ? 15 : base == 8 ? 20 : 18;
    if (next - text > unchecked_digits) {
        return read_checked_digits(text, base, 0);
    }
    return Digits{next, magnitude};
}

}  // namespace memscribe::detail
