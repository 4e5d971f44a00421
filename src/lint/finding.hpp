#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/diagnostic_codes.hpp"
#include "memscribe/script/lint_suppression.hpp"

namespace memscribe::lint {

// What a finding is about; code_table below says everything else of each.
enum class Code : std::uint8_t {
    unknown_command,
    number_stops_early,
    not_a_number,
    out_of_range,
    field_overflow,
    surplus_argument,
    zero_data_word,
    octal,
    stray_byte,
    image_is_script,
    image_elsewhere,
    no_command,
    foreign_literal,
    unknown_code,
    byte_order_mark,
    shared_image,
    foreign_comment,
    arguments_in_comment,
    malformed_suppression,
};

// Every code of memscribe-lint, in the order of Code: its name, which users
// write in options and suppression comments and so never changes once
// released; its severity: an error where the converter refuses or the image
// is not what any reading of the script means, a warning where the reading
// likely differs from the intent, a note for what is often written on
// purpose; whether it is on by default; and what it is, for the help,
// --explain and the manual.
// Each row also holds an example: a line that gives the code and the same
// line mended, or for a code about a whole file, what such a file is and
// what to make of it.
struct LintCodeRow : CodeRow<Code> {
    std::string_view example;
    std::string_view example_mended;
};

// clang-format off
inline constexpr std::array<LintCodeRow, static_cast<std::size_t>(Code::malformed_suppression) + 1> code_table = {{
    {{Code::unknown_command, "unknown-command", Severity::warning, true,
     "the first piece of a line is no keyword, so the line gives no word",
     "The converter passes over such a line without a word, so the command it likely holds is lost. "
     "Write one of the keywords wal, ral, wfi and slp, in lower case, first on the line."},
     "Wal 0x10 0xA5", "wal 0x10 0xA5"},
    {{Code::number_stops_early, "number-stops-early", Severity::warning, true,
     "a number's reading stops before the end of its piece, and the rest is ignored",
     "The value written is the number up to that byte, which is seldom the one meant. "
     "Write the number in one base only: decimal, 0x hex, or 0 octal, without a suffix or separator."},
     "slp 1e3", "slp 1000"},
    {{Code::not_a_number, "not-a-number", Severity::warning, true,
     "an argument has no leading number, so it reads as 0",
     "The field gets 0 whatever the piece says. "
     "Write the value as a number; memscribe has no names for values."},
     "wal 0x10 junk", "wal 0x10 0"},
    {{Code::out_of_range, "out-of-range", Severity::error, true,
     "a number is outside the signed 64-bit range, so it reads as 0",
     "No reading of the script gives the 0 that is written. "
     "Write a value that fits the field it is for."},
     "ral 99999999999999999999", "ral 0xFFFFFFFF"},
    {{Code::field_overflow, "field-overflow", Severity::error, true,
     "a value does not fit in its field, so only its low bits are written",
     "The word holds another value than the one written. "
     "Operands and data take 32 bits, a strobe 8 bits; all-ones values such as -1 fit."},
     "ral 0x123456789", "ral 0x23456789"},
    {{Code::surplus_argument, "surplus-argument", Severity::warning, true,
     "a command has more arguments than it reads, and the surplus is ignored",
     "What the surplus was meant to do does not happen. "
     "wal reads three arguments, ral, wfi and slp one each; a second command goes on a line of its own."},
     "ral 0x10 0x14", "ral 0x10"},
    {{Code::zero_data_word, lint_suppression::zero_data_word, Severity::note, true,
     "a wal writes a data word of all zeros, the same as the end word",
     "A reader that stops at the first zero word stops there; the converter itself writes the word. "
     "Give a strobe other than 0, or silence the code where the word is meant."},
     "wal 0x10 0 0", "wal 0x10 0"},
    // Only where the octal reading differs from the decimal one: 07 means 7 either way.
    {{Code::octal, "octal", Severity::warning, true,
     "a number with a leading 0 reads as octal, which differs from its decimal reading",
     "010 reads as 8, where Verilog and a decimal reading give 10. "
     "Leave out the leading 0 for a decimal value; where octal is meant, silence the code."},
     "slp 010", "slp 10"},
    {{Code::stray_byte, "stray-byte", Severity::warning, true,
     "a byte that no editor shows plainly stands in a line",
     "A non-breaking space separates nothing, a CR inside a line hides what comes before it, NUL and "
     "Ctrl-Z end the text for some tools. Retype the bytes as plain ASCII."},
     "ral\xC2\xA0" "0x10", "ral 0x10"},
    {{Code::image_is_script, "image-is-script", Severity::error, true,
     "the image's name would be the script itself, which the converter refuses",
     "The run ends with status -1 and no image. Give the script an extension other than .mem."},
     "a script named run.mem", "name it run.stm"},
    {{Code::image_elsewhere, "image-elsewhere", Severity::warning, true,
     "the image's name is cut at a '.' in a folder name",
     "The image lands outside the script's folder, named after the folder. "
     "Give the script an extension, so that the image lands beside it."},
     "a script named old.dir/stim, whose image is old.mem", "name it old.dir/stim.stm"},
    {{Code::no_command, lint_suppression::no_command, Severity::warning, true,
     "the script has no command, so its image is the end word alone",
     "A script of comments alone gives an image of one word, which is seldom what a run needs. "
     "Add the commands, or silence the code on line 1 where the empty image is meant."},
     "# only a comment", "wal 0x10 1"},
    {{Code::foreign_literal, "foreign-literal", Severity::warning, true,
     "a number is written as another tool writes it, and the converter reads it otherwise",
     "Verilog, VHDL and assembler literals, hex without its prefix and digit groups read as another "
     "value or as 0. Write hex as 0x and its digits, decimal without a leading 0; the message suggests "
     "the spelling of the value meant."},
     "wal 0x10 8'hA5", "wal 0x10 0xA5"},
    {{Code::unknown_code, "unknown-code", Severity::warning, true,
     "a suppression comment names a code that memscribe-lint does not have",
     "A misspelt code silences nothing, so the finding it was meant for still shows, or a later one "
     "is not silenced as meant. Write the code as --list-codes shows it; the message suggests the "
     "nearest one."},
     "wal 0x10 0 0 # memscribe-lint: disable=zero-data-wrd",
     "wal 0x10 0 0 # memscribe-lint: disable=zero-data-word"},
    {{Code::byte_order_mark, "byte-order-mark", Severity::error, true,
     "the file starts with a UTF-8 byte-order mark, which reads as part of the first piece",
     "The first command gives no word, so the image lacks it. Save the script as UTF-8 without a "
     "byte-order mark, or as ASCII."},
     "\xEF\xBB\xBFwal 0x10 1", "wal 0x10 1"},
    {{Code::shared_image, "shared-image", Severity::error, true,
     "two scripts named in one run give the same image",
     "The later conversion overwrites the earlier one's image, so one of the two images is lost. "
     "Give the scripts names that differ before their last '.'."},
     "a.stm and a.txt, whose images are both a.mem", "name them a.stm and b.stm"},
    {{Code::foreign_comment, "foreign-comment", Severity::warning, true,
     "a piece starts with another language's comment mark, which is no comment here",
     "Only '#' and ';' at the start of a piece open a comment: '//', '/*', '--' and rem read as "
     "arguments or as the keyword, and so does the text behind them. Write '#' in the mark's place; "
     "the message says what the pieces read as."},
     "wal 0x10 0xA5 // write", "wal 0x10 0xA5 # write"},
    {{Code::arguments_in_comment, "arguments-in-comment", Severity::warning, true,
     "a comment opens where the command's arguments stand, so they are not read",
     "'#' opens a comment, so an assembler's immediate such as #$10, or a number behind a mark "
     "right after the keyword, is no argument and its field takes its default. Write the number "
     "without the mark; the message suggests it where the value is clear."},
     "wal #$10 #$A5", "wal 0x10 0xA5"},
    {{Code::malformed_suppression, "malformed-suppression", Severity::warning, true,
     "a comment looks like a suppression but is none, so it silences nothing",
     "Only 'memscribe-lint: disable=' in lower case, with its colon, no blank around '=' and at "
     "least one code, silences codes. Write it so; the message suggests the right spelling."},
     "slp 010 # MEMSCRIBE-LINT: disable=octal", "slp 010 # memscribe-lint: disable=octal"},
}};
// clang-format on
// A row left out leaves a zeroed row behind, out of its place.
static_assert(rows_in_code_order(code_table), "each code's row at its place");

inline constexpr std::size_t code_count = code_table.size();

std::string_view code_name(Code code);
std::optional<Code> code_from_name(std::string_view name);
// The code's name nearest to `name` by edits of one byte, where one is near
// enough and no other as near; empty otherwise.
std::string_view nearest_code_name(std::string_view name);
// The words of the code and a colon, with which its messages start:
// "field overflow: ".
const std::string& lead_in(Code code);

// A set of codes, as enabled on the command line or silenced by a comment:
// one bit per code.
class CodeSet {
    static_assert(code_count < 32, "CodeSet holds its codes in 32 bits: widen it for more codes");

public:
    static CodeSet none() { return CodeSet(0); }
    static CodeSet all() { return CodeSet((std::uint32_t{1} << code_count) - 1); }
    // Every code but those that flag what is often written on purpose.
    static CodeSet defaults();

    bool contains(Code code) const { return (bits_ & bit(code)) != 0; }
    void add(Code code) { bits_ |= bit(code); }
    void add(CodeSet other) { bits_ |= other.bits_; }
    void remove(CodeSet other) { bits_ &= ~other.bits_; }

private:
    explicit CodeSet(std::uint32_t bits) : bits_(bits) {}
    static std::uint32_t bit(Code code) { return std::uint32_t{1} << static_cast<unsigned>(code); }

    std::uint32_t bits_;
};

// The codes in a comma-separated list such as "octal,stray-byte"; "all" names
// every code. Empty when a name is no code, and then `unknown` holds it.
std::optional<CodeSet> codes_from_list(std::string_view list, std::string_view* unknown = nullptr);

// One place where a script likely does not mean what it says. Columns are
// 1-based byte columns; `end_column` is the last byte of the range, so a
// range of one byte has end_column == column. A finding about the whole
// script stands at line 1, column 1 with `whole_script` set.
struct Finding {
    Code code;
    std::uint64_t line;
    std::uint64_t column;
    std::uint64_t end_column;
    std::string message;     // written whole, ending without a stop
    std::string suggestion;  // what the range likely should hold; empty when none fits
    bool whole_script = false;
};

}  // namespace memscribe::lint
