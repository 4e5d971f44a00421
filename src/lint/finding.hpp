#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/diagnostic_codes.hpp"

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
};

// Every code of memscribe-lint, in the order of Code: its name, which users
// write in options and suppression comments and so never changes once
// released, its severity, whether it is on by default, and what it is.
// clang-format off
inline constexpr std::array<CodeRow<Code>, static_cast<std::size_t>(Code::foreign_literal) + 1> code_table = {{
    {Code::unknown_command, "unknown-command", Severity::warning, true,
     "the first piece of a line is no keyword, so the line gives no word",
     "Write one of the keywords wal, ral, wfi and slp, in lower case, first on the line."},
    {Code::number_stops_early, "number-stops-early", Severity::warning, true,
     "a number's reading stops before the end of its piece, and the rest is ignored",
     "Write the number in one base only: decimal, 0x hex, or 0 octal, without a suffix."},
    {Code::not_a_number, "not-a-number", Severity::warning, true,
     "an argument has no leading number, so it reads as 0",
     "Write the value as a number; memscribe has no names for values."},
    {Code::out_of_range, "out-of-range", Severity::warning, true,
     "a number is outside the signed 64-bit range, so it reads as 0",
     "Write a value that fits the field it is for."},
    {Code::field_overflow, "field-overflow", Severity::warning, true,
     "a value does not fit in its field, so only its low bits are written",
     "Operands and data take 32 bits, a strobe 8 bits."},
    {Code::surplus_argument, "surplus-argument", Severity::warning, true,
     "a command has more arguments than it reads, and the surplus is ignored",
     "wal reads three arguments, ral, wfi and slp one each."},
    {Code::zero_data_word, "zero-data-word", Severity::warning, true,
     "a wal writes a data word of all zeros, the same as the end word",
     "A reader that stops at the first zero word stops there."},
    // Off: a leading zero is often meant as octal, as in file modes.
    {Code::octal, "octal", Severity::warning, false,
     "a number with a leading 0 reads as octal",
     "Leave out the leading 0 for a decimal value."},
    {Code::stray_byte, "stray-byte", Severity::warning, true,
     "a byte that no editor shows plainly stands in a line",
     "Non-ASCII bytes, NUL, a CR inside a line and Ctrl-Z change how a line reads or shows."},
    {Code::image_is_script, "image-is-script", Severity::warning, true,
     "the image's name would be the script itself, which the converter refuses",
     "Give the script an extension other than .mem."},
    {Code::image_elsewhere, "image-elsewhere", Severity::warning, true,
     "the image's name is cut at a '.' in a folder name",
     "Give the script an extension, so that the image lands beside it."},
    {Code::no_command, "no-command", Severity::warning, true,
     "the script has no command, so its image is the end word alone",
     "A script of comments alone gives an image of one word."},
    {Code::foreign_literal, "foreign-literal", Severity::warning, true,
     "a number is written as another tool writes it, and the converter reads it otherwise",
     "Write hex as 0x and its digits, decimal without a leading 0; other bases in hex."},
}};
// clang-format on
// A row left out leaves a zeroed row behind, out of its place.
static_assert(rows_in_code_order(code_table), "each code's row at its place");

inline constexpr std::size_t code_count = code_table.size();

std::string_view code_name(Code code);
std::optional<Code> code_from_name(std::string_view name);
// The words of the code and a colon, with which its messages start:
// "field overflow: ".
const std::string& lead_in(Code code);

// A set of codes, as enabled on the command line or silenced by a comment.
class CodeSet {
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
