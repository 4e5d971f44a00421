#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace memscribe::lint {

// What a finding is about. The names in finding.cpp are what users write in
// options and suppression comments, so they never change once released.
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
};

inline constexpr std::size_t code_count = 12;

std::string_view code_name(Code code);
std::optional<Code> code_from_name(std::string_view name);

// A set of codes, as enabled on the command line or silenced by a comment.
class CodeSet {
public:
    static CodeSet none() { return CodeSet(0); }
    static CodeSet all() { return CodeSet((std::uint32_t{1} << code_count) - 1); }
    // Every code but those that flag what is often written on purpose.
    static CodeSet defaults();

    bool contains(Code code) const { return (bits_ & bit(code)) != 0; }
    bool empty() const { return bits_ == 0; }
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
