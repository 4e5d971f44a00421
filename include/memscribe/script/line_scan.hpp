#pragma once

#include <array>
#include <cstdint>

#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// How an argument piece read as a number.
enum class NumberReading : std::uint8_t {
    value,         // digits were read and the value fits in 64 signed bits
    no_digits,     // the piece has no leading number; it counts as 0
    out_of_range,  // the value does not fit in 64 signed bits; it counts as 0
};

// What a scan reports, with places as 0-based byte offsets from the start of
// the line; an end is one past the last byte.
struct KeywordPiece {
    std::uint64_t begin;
    std::uint64_t end;
    Opcode opcode;
};

struct ArgumentPiece {
    std::uint64_t begin;
    std::uint64_t number_end;  // one past the sign, prefix and digits read; `begin` if none
    std::uint64_t end;
    std::int64_t value;  // 0 unless `reading` is NumberReading::value
    NumberReading reading;
    std::uint8_t base;  // 8, 10 or 16
};

// Reads script lines in one pass over their bytes and tells a receiver what it
// finds: the keyword, each argument with its value, and where a comment
// begins. A line may come in several chunks, as a reader with a fixed buffer
// hands over a line longer than the buffer; the scanner keeps what it needs
// from one chunk to the next.
//
// A line feed must follow every chunk: the line's own, or a sentinel that the
// caller places behind the chunk. The scan stops there, so no loop over the
// line needs a bounds check, and a reader finds each line's end in the same
// pass. The line itself holds no line feed.
//
// A receiver has these members, which are called in the order of the pieces:
//   void keyword(const KeywordPiece&);   at most once per line, first
//   void argument(const ArgumentPiece&); once per argument piece
//   void comment(std::uint64_t begin);   at most once per line, last
class LineScanner {
public:
    // Scans the chunk at `text` up to the line feed behind it and returns
    // that line feed's address. A piece that runs up to it is completed by
    // the next chunk or by finish().
    template <class Receiver>
    const char* scan(const char* text, Receiver& receiver);

    // Ends the line: reports the piece that the last chunk left open and
    // makes the scanner ready for the next line.
    template <class Receiver>
    void finish(Receiver& receiver);

private:
    enum class Phase : std::uint8_t { between_pieces, keyword, argument, comment };
    // Where an argument piece's reading stands, so that a chunk may end
    // anywhere in it.
    enum class NumberPhase : std::uint8_t { sign, first_digit, after_zero, after_x, digits, rest };
    enum class ByteClass : std::uint8_t { piece, separator, line_feed };

    static constexpr std::uint64_t overflowed = ~std::uint64_t{0};
    static constexpr std::uint64_t highest_magnitude = std::uint64_t{1} << 63;

    static ByteClass byte_class(char byte) { return byte_classes[static_cast<unsigned char>(byte)]; }
    static unsigned digit_value(char byte) { return digit_values[static_cast<unsigned char>(byte)]; }
    static bool is_separator(char byte) { return byte_class(byte) == ByteClass::separator; }
    static bool is_piece_byte(char byte) { return byte_class(byte) == ByteClass::piece; }
    static bool is_comment_mark(char byte) { return byte == '#' || byte == ';'; }
    Opcode keyword_opcode() const;
    static const char* skip_comment(const char* text) {
        while (byte_class(*text) != ByteClass::line_feed) {
            ++text;
        }
        return text;
    }

    std::uint64_t offset_of(const char* byte) const {
        return chunk_offset_ + static_cast<std::uint64_t>(byte - chunk_);
    }
    const char* read_keyword(const char* text);
    const char* read_argument(const char* text);
    template <unsigned base>
    const char* read_digits(const char* text);
    template <class Receiver>
    void end_piece(std::uint64_t end, Receiver& receiver);

    // Exactly these six bytes separate pieces, whatever the locale says.
    static constexpr std::array<ByteClass, 256> byte_classes = [] {
        std::array<ByteClass, 256> table{};
        for (const unsigned char byte : {' ', '\t', '\v', '\f', '\r'}) {
            table[byte] = ByteClass::separator;
        }
        table['\n'] = ByteClass::line_feed;
        return table;
    }();

    // Every byte's value as a digit, or 16 for a byte that is no digit of any
    // base; a byte is a digit of a base when its value is below it.
    static constexpr std::array<std::uint8_t, 256> digit_values = [] {
        std::array<std::uint8_t, 256> table{};
        for (std::uint8_t& value : table) {
            value = 16;
        }
        for (std::uint8_t value = 0; value < 10; ++value) {
            table['0' + value] = value;
        }
        for (std::uint8_t value = 0; value < 6; ++value) {
            table['a' + value] = static_cast<std::uint8_t>(10 + value);
            table['A' + value] = static_cast<std::uint8_t>(10 + value);
        }
        return table;
    }();

    Phase phase_ = Phase::between_pieces;
    bool keyword_taken_ = false;
    const char* chunk_ = nullptr;     // the chunk being scanned
    std::uint64_t chunk_offset_ = 0;  // where it starts in the line
    std::uint64_t piece_begin_ = 0;

    // The keyword piece: its length and its first three bytes.
    std::uint64_t keyword_length_ = 0;
    std::array<char, 3> keyword_{};

    // The argument piece.
    NumberPhase number_phase_ = NumberPhase::sign;
    bool negative_ = false;
    std::uint8_t base_ = 10;
    // Gathered unsigned, so that the lowest value, whose magnitude is one
    // more than the highest, is reached with a "-"; `overflowed` once the
    // digits have left every 64-bit range.
    std::uint64_t magnitude_ = 0;
    std::uint64_t number_end_ = 0;
};

template <class Receiver>
const char* LineScanner::scan(const char* text, Receiver& receiver) {
    chunk_ = text;
    const char* next = text;
    switch (phase_) {
        case Phase::between_pieces:
            break;
        case Phase::keyword:
            next = read_keyword(next);
            break;
        case Phase::argument:
            next = read_argument(next);
            break;
        case Phase::comment:
            next = skip_comment(next);
            chunk_offset_ += static_cast<std::uint64_t>(next - text);
            return next;
    }
    for (;;) {
        if (phase_ != Phase::between_pieces) {
            if (byte_class(*next) == ByteClass::line_feed) {
                break;
            }
            end_piece(offset_of(next), receiver);
        }
        while (is_separator(*next)) {
            ++next;
        }
        if (byte_class(*next) == ByteClass::line_feed) {
            break;
        }
        piece_begin_ = offset_of(next);
        if (is_comment_mark(*next)) {
            // The rest of the line is comment, whatever it holds.
            receiver.comment(piece_begin_);
            phase_ = Phase::comment;
            next = skip_comment(next);
            break;
        }
        if (!keyword_taken_) {
            phase_ = Phase::keyword;
            keyword_length_ = 0;
            next = read_keyword(next);
        } else {
            phase_ = Phase::argument;
            number_phase_ = NumberPhase::sign;
            negative_ = false;
            base_ = 10;
            magnitude_ = 0;
            number_end_ = piece_begin_;
            next = read_argument(next);
        }
    }
    chunk_offset_ += static_cast<std::uint64_t>(next - text);
    return next;
}

template <class Receiver>
void LineScanner::finish(Receiver& receiver) {
    if (phase_ == Phase::keyword || phase_ == Phase::argument) {
        end_piece(chunk_offset_, receiver);
    }
    *this = LineScanner();
}

template <class Receiver>
void LineScanner::end_piece(std::uint64_t end, Receiver& receiver) {
    if (phase_ == Phase::keyword) {
        // The first piece is the keyword even when it is no known one, so a
        // command name never ends up among the arguments.
        keyword_taken_ = true;
        receiver.keyword(KeywordPiece{piece_begin_, end, keyword_opcode()});
    } else {
        const bool has_digits = number_end_ != piece_begin_;
        const std::uint64_t limit = negative_ ? highest_magnitude : highest_magnitude - 1;
        NumberReading reading = NumberReading::value;
        std::int64_t value = 0;
        if (!has_digits) {
            reading = NumberReading::no_digits;
        } else if (magnitude_ > limit) {
            reading = NumberReading::out_of_range;
        } else {
            // Two's complement negation in unsigned arithmetic avoids signed
            // overflow at the lowest value.
            value = static_cast<std::int64_t>(negative_ ? ~magnitude_ + 1 : magnitude_);
        }
        receiver.argument(
            ArgumentPiece{piece_begin_, has_digits ? number_end_ : piece_begin_, end, value, reading, base_});
    }
    phase_ = Phase::between_pieces;
}

inline Opcode LineScanner::keyword_opcode() const {
    if (keyword_length_ != 3) {
        return Opcode::none;
    }
    const std::uint32_t bytes = static_cast<std::uint32_t>(static_cast<unsigned char>(keyword_[0])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(keyword_[1])) << 8 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(keyword_[2]));
    constexpr auto packed = [](const char(&name)[4]) {
        return static_cast<std::uint32_t>(name[0]) << 16 | static_cast<std::uint32_t>(name[1]) << 8 |
               static_cast<std::uint32_t>(name[2]);
    };
    switch (bytes) {
        case packed("wal"):
            return Opcode::wal;
        case packed("ral"):
            return Opcode::ral;
        case packed("wfi"):
            return Opcode::wfi;
        case packed("slp"):
            return Opcode::slp;
        default:
            return Opcode::none;
    }
}

inline const char* LineScanner::read_keyword(const char* text) {
    const char* next = text;
    while (is_piece_byte(*next)) {
        ++next;
    }
    const auto length = static_cast<std::uint64_t>(next - text);
    for (std::uint64_t i = 0; i < length && keyword_length_ + i < keyword_.size(); ++i) {
        keyword_[keyword_length_ + i] = text[i];
    }
    keyword_length_ += length;
    return next;
}

// The number at the front of an argument piece: an optional sign, then hex
// after "0x" or "0X" and a hex digit, octal after a leading "0", decimal
// otherwise; whatever follows the digits is passed over. Each phase stops at
// the line feed behind the chunk and is taken up again by the next chunk.
inline const char* LineScanner::read_argument(const char* text) {
    const char* next = text;
    for (;;) {
        switch (number_phase_) {
            case NumberPhase::sign:
                if (*next == '+' || *next == '-') {
                    negative_ = *next == '-';
                    ++next;
                }
                number_phase_ = NumberPhase::first_digit;
                break;
            case NumberPhase::first_digit:
                if (*next == '0') {
                    ++next;
                    number_end_ = offset_of(next);
                    base_ = 8;
                    number_phase_ = NumberPhase::after_zero;
                } else if (digit_value(*next) < 10) {
                    number_phase_ = NumberPhase::digits;
                } else {
                    if (byte_class(*next) == ByteClass::line_feed) {
                        return next;
                    }
                    number_phase_ = NumberPhase::rest;
                }
                break;
            case NumberPhase::after_zero:
                if (byte_class(*next) == ByteClass::line_feed) {
                    return next;
                }
                if (*next == 'x' || *next == 'X') {
                    ++next;
                    number_phase_ = NumberPhase::after_x;
                } else {
                    number_phase_ = NumberPhase::digits;
                }
                break;
            case NumberPhase::after_x:
                if (byte_class(*next) == ByteClass::line_feed) {
                    return next;
                }
                // Without a hex digit behind it, "0x" is the octal number 0
                // followed by an "x" that is passed over.
                if (digit_value(*next) < 16) {
                    base_ = 16;
                    number_phase_ = NumberPhase::digits;
                } else {
                    number_phase_ = NumberPhase::rest;
                }
                break;
            case NumberPhase::digits:
                next = base_ == 16  ? read_digits<16>(next)
                       : base_ == 8 ? read_digits<8>(next)
                                    : read_digits<10>(next);
                if (byte_class(*next) == ByteClass::line_feed) {
                    return next;
                }
                number_phase_ = NumberPhase::rest;
                break;
            case NumberPhase::rest:
                while (is_piece_byte(*next)) {
                    ++next;
                }
                return next;
        }
    }
}

template <unsigned base>
const char* LineScanner::read_digits(const char* text) {
    // Below this a digit more cannot leave the unsigned 64-bit range.
    constexpr std::uint64_t safe_magnitude = highest_magnitude / base;
    const char* next = text;
    std::uint64_t magnitude = magnitude_;
    for (unsigned digit = digit_value(*next); digit < base; digit = digit_value(*++next)) {
        magnitude = magnitude <= safe_magnitude ? magnitude * base + digit : overflowed;
    }
    if (next != text) {
        magnitude_ = magnitude;
        number_end_ = offset_of(next);
    }
    return next;
}

}  // namespace memscribe
