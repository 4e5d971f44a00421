#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "memscribe/command_table.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe::lint {

// The ways of writing a number that the converter reads otherwise than their
// writer meant. The first are slips within the converter's own forms; the
// rest are the literals of other tools, which hands used to HDL and
// assembler type by habit.
enum class LiteralForm : std::uint8_t {
    none,
    comment_mark,     // 0x10#x: a comment mark inside a piece
    binary_prefix,    // 0b1010
    octal_prefix,     // 0o245
    argument_comma,   // 0x10,0xA5: a comma between arguments
    octal_digit,      // 08: a leading 0 and a digit 8 or 9
    digit_separator,  // 1_000, 0x1_0000, 1'000, 0xA5'A5
    exponent,         // 1e3
    verilog,          // 8'hA5, 'hA5, 32'd10, 4'b1010, 8'sh7F, '1, '0
    vhdl_based,       // 16#A5#, 2#1010#
    vhdl_bit_string,  // x"A5", b"1010", o"17"
    assembler,        // $A5, A5h, 0A5h, %1010
    basic,            // &HA5, &O245, &B1010
    bare_hex,         // DEADBEEF, A5, 1A
    digit_groups,     // 1,000
};

// Whether a form is another tool's literal (reported as foreign-literal)
// rather than a slip within the converter's own forms.
inline bool is_foreign(LiteralForm form) {
    return form >= LiteralForm::verilog;
}

// Where a piece stands among its command's arguments: its command and
// index, and how many places the command reads that no piece fills, into
// which a piece that holds several arguments may spread.
struct ArgumentPlace {
    const CommandEntry* command = nullptr;  // none: not known
    std::size_t index = 0;
    std::size_t free_places = 0;
};

// What the scanner read of an argument piece.
struct PieceReading {
    std::string_view piece;     // the whole piece, sign included
    std::size_t number_length;  // how many of its bytes were read as the number
    NumberReading reading;
    std::uint8_t base;  // 8, 10 or 16
    ArgumentPlace place;
};

// The value of a text that the converter reads whole as a number, the same
// in every base its writer may have meant (no octal of two digits or more),
// and that fits `field`; none otherwise.
std::optional<std::int64_t> plain_value(std::string_view text, Field field);

// What a piece likely means. `suggestion` is a spelling the converter reads
// as exactly the value meant, in its own forms (0x hex or decimal), and
// empty when none fits: when the meaning is not clear, or the value meant
// does not fit its field (as the command table bounds it), which
// `value_note` then says.
struct LiteralAdvice {
    LiteralForm form = LiteralForm::none;
    std::string_view hint;  // why the piece reads as it does
    std::string suggestion;
    std::string value_note;
};

// Recognises a piece that reads otherwise than meant. A piece the converter
// reads whole, such as a plain decimal, has no advice.
LiteralAdvice advise_literal(const PieceReading& read, Field field);

}  // namespace memscribe::lint
