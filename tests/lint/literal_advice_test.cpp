// Numbers written as other tools write them, one row a form: the code the
// lint gives the piece and its suggestion. Each suggestion is put in place of
// the piece and read by the converter's own parser and encoder, which must
// give the value meant, exactly; the mended line must give no finding.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "support/printable.hpp"

namespace memscribe::lint {
namespace {

using memscribe::testing::printable;
using testing::check_script;
using testing::listed;

struct LiteralCase {
    std::string line;
    std::size_t argument;  // which argument holds the piece, from 0
    Code code;
    std::string suggestion;             // empty: none is given
    std::optional<std::int64_t> meant;  // the value the suggestion must give
    // For a piece that holds several arguments, the line that gives the
    // words meant; otherwise the line with the value meant in the piece.
    std::string meant_line = {};
};

const LiteralCase literal_cases[] = {
    // Verilog: sized, unsized, each base, separators, any case, signed.
    {"wal 8'hA5 1", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"ral 'hA5", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"ral 32'd10", 0, Code::foreign_literal, "10", 10},
    {"ral 32'D010", 0, Code::foreign_literal, "10", 10},
    {"ral 4'b1010", 0, Code::foreign_literal, "0xa", 10},
    {"ral 6'o17", 0, Code::foreign_literal, "0xf", 15},
    {"ral 32'hDEAD_beef", 0, Code::foreign_literal, "0xDEADbeef", 0xDEADBEEF},
    {"ral 8'sh7F", 0, Code::foreign_literal, "0x7F", 0x7F},
    {"ral 8'shFF", 0, Code::foreign_literal, "-0x1", -1},
    {"ral -8'hA5", 0, Code::foreign_literal, "-0xA5", -0xA5},
    {"ral 4'hFF", 0, Code::foreign_literal, "", std::nullopt},  // the HDL would cut it: which is meant?
    {"ral 'h1_0000_0000", 0, Code::foreign_literal, "", std::nullopt},  // grows past 32 bits: too wide
    {"ral 'sh8000_0000", 0, Code::foreign_literal, "-0x80000000", -0x80000000LL},
    {"ral 8'bxx01", 0, Code::foreign_literal, "", std::nullopt},
    // VHDL based and bit-string literals.
    {"wal 1 16#A5#", 1, Code::foreign_literal, "0xA5", 0xA5},
    {"ral 2#1010#", 0, Code::foreign_literal, "0xa", 10},
    {"ral 8#17#", 0, Code::foreign_literal, "0xf", 15},
    {"ral 10#1_000#", 0, Code::foreign_literal, "1000", 1000},
    {"wal 0x10 x\"A5\"", 1, Code::foreign_literal, "0xA5", 0xA5},
    {"ral X\"a5\"", 0, Code::foreign_literal, "0xa5", 0xA5},
    {"ral b\"1010\"", 0, Code::foreign_literal, "0xa", 10},
    {"ral o\"17\"", 0, Code::foreign_literal, "0xf", 15},
    // Assembler forms.
    {"slp $A5", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"wfi A5h", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"wfi 0A5h", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"wfi 10H", 0, Code::foreign_literal, "0x10", 0x10},
    {"ral 0xDEADBEEFh", 0, Code::foreign_literal, "0xDEADBEEF", 0xDEADBEEF},
    {"ral %1010", 0, Code::foreign_literal, "0xa", 10},
    // Hex without its prefix, holding a letter.
    {"ral DEADBEEF", 0, Code::foreign_literal, "0xDEADBEEF", 0xDEADBEEF},
    {"ral ff", 0, Code::foreign_literal, "0xff", 0xFF},
    {"ral 1A", 0, Code::foreign_literal, "0x1A", 0x1A},
    {"ral 00A5", 0, Code::foreign_literal, "0xA5", 0xA5},
    // BASIC forms.
    {"ral &HA5", 0, Code::foreign_literal, "0xA5", 0xA5},
    {"ral &h1f", 0, Code::foreign_literal, "0x1f", 0x1F},
    {"ral &O245", 0, Code::foreign_literal, "0xa5", 0xA5},
    {"ral &B1010", 0, Code::foreign_literal, "0xa", 10},
    {"ral -&HA5", 0, Code::foreign_literal, "-0xA5", -0xA5},
    {"ral &HZZ", 0, Code::not_a_number, "", std::nullopt},
    // SystemVerilog's fill literals, as wide as their field.
    {"wal 0x10 '1", 1, Code::foreign_literal, "0xffffffff", 0xFFFFFFFF},
    {"wal 0x10 0xA5 '1", 2, Code::foreign_literal, "0xff", 0xFF},
    {"ral '1", 0, Code::foreign_literal, "0xffffffff", 0xFFFFFFFF},
    {"wal '0 1", 0, Code::foreign_literal, "0", 0},
    {"ral 'z", 0, Code::foreign_literal, "", std::nullopt},
    // Digit groups, and commas between arguments: a group that could be an
    // argument of its own leaves the meaning open where there is room for it.
    {"wal 1,000 2", 0, Code::foreign_literal, "1000", 1000},
    {"ral -1,000,000", 0, Code::foreign_literal, "-1000000", -1000000},
    {"ral 16,165", 0, Code::foreign_literal, "16165", 16165},
    {"wal 16,165", 0, Code::foreign_literal, "", std::nullopt},
    {"wal 0x4000300C,0x07", 0, Code::number_stops_early, "0x4000300C 0x07", 0x4000300C, "wal 1073754124 7"},
    {"wal 0x10,0xA5,3", 0, Code::number_stops_early, "0x10 0xA5 3", 0x10, "wal 16 165 3"},
    {"wal 0x10 0xA5,3", 1, Code::number_stops_early, "0xA5 3", 0xA5, "wal 16 165 3"},
    {"wal 0x10, 0xA5", 0, Code::number_stops_early, "0x10", 0x10, "wal 16 165"},
    {"wal 0x10,0xA5 3", 0, Code::number_stops_early, "0x10 0xA5", 0x10, "wal 16 165 3"},
    {"wal 0x10,0xA5,3 4", 0, Code::number_stops_early, "", std::nullopt},  // no room for all
    {"wal 0x10 0,0x1FF", 1, Code::number_stops_early, "", std::nullopt},   // no strobe holds it
    {"wal 0x10,010", 0, Code::number_stops_early, "", std::nullopt},       // octal or decimal?
    {"ral 0x10,0x14", 0, Code::number_stops_early, "", std::nullopt},
    // The converter's own forms, slipped.
    {"ral 0b1010", 0, Code::number_stops_early, "0xa", 10},
    {"ral 0x0000_0001", 0, Code::number_stops_early, "0x00000001", 1},
    {"ral 1_000", 0, Code::number_stops_early, "1000", 1000},
    {"ral 1e3", 0, Code::number_stops_early, "1000", 1000},
    {"ral 08", 0, Code::number_stops_early, "8", 8},
    {"ral 0o245", 0, Code::number_stops_early, "0xa5", 0xA5},
    {"ral -0O17", 0, Code::number_stops_early, "-0xf", -15},
    {"ral 0o8", 0, Code::number_stops_early, "", std::nullopt},
    {"ral 0xA5'A5", 0, Code::number_stops_early, "0xA5A5", 0xA5A5},
    {"ral 1'000'000", 0, Code::number_stops_early, "1000000", 1000000},
    {"ral -1'000", 0, Code::number_stops_early, "-1000", -1000},
    {"ral 01'000", 0, Code::number_stops_early, "", std::nullopt},  // octal to C++, decimal to its writer?
    {"ral 1''000", 0, Code::number_stops_early, "", std::nullopt},
    {"ral 1'000'", 0, Code::number_stops_early, "", std::nullopt},
    // A value meant that does not fit its field is said, not suggested.
    {"ral 0x1_0000_0000", 0, Code::number_stops_early, "", std::nullopt},
    {"wal 0 1 16#1FF#", 2, Code::foreign_literal, "", std::nullopt},
    {"ral 1e10", 0, Code::number_stops_early, "", std::nullopt},
    {"ral 36'h1_0000_0000", 0, Code::foreign_literal, "", std::nullopt},
    {"ral -'h80000001", 0, Code::foreign_literal, "", std::nullopt},
    // Within the bounds, at both ends.
    {"wal 0 1 8'hFF", 2, Code::foreign_literal, "0xFF", 0xFF},
    {"ral -80000000h", 0, Code::foreign_literal, "-0x80000000", -0x80000000LL},
};

// The line with its argument `index` replaced by `replacement`.
std::string with_argument(const std::string& line, std::size_t index, const std::string& replacement) {
    std::size_t begin = line.find(' ');
    for (std::size_t skipped = 0; skipped < index; ++skipped) {
        begin = line.find(' ', begin + 1);
    }
    const std::size_t end = std::min(line.find(' ', begin + 1), line.size());
    return line.substr(0, begin + 1) + replacement + line.substr(end);
}

class LiteralTable : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralTable, GivesTheCodeAndASuggestionThatConvertsToTheValueMeant) {
    const LiteralCase& given = GetParam();
    const std::vector<Finding> findings = check_script(given.line, CodeSet::defaults()).findings;
    ASSERT_EQ(findings.size(), 1U) << printable(given.line) << "\n" << listed(findings);
    const Finding& found = findings.front();
    EXPECT_EQ(code_name(found.code), code_name(given.code)) << printable(given.line);
    EXPECT_EQ(found.suggestion, given.suggestion) << printable(given.line) << "\n" << listed(findings);
    if (given.suggestion.empty()) {
        return;
    }
    // The suggestion replaces exactly the piece the finding marks.
    const std::string mended =
        given.line.substr(0, found.column - 1) + found.suggestion + given.line.substr(found.end_column);
    EXPECT_EQ(mended, with_argument(given.line, given.argument, given.suggestion));
    const StimulusCommand read = parse_stimulus_line(mended);
    ASSERT_GT(read.arguments.size(), given.argument) << mended;
    EXPECT_EQ(read.arguments[given.argument], *given.meant) << mended;
    const std::string reference =
        given.meant_line.empty() ? with_argument(given.line, given.argument, std::to_string(*given.meant))
                                 : given.meant_line;
    const EncodedCommand words = encode_command(read);
    const EncodedCommand expected = encode_command(parse_stimulus_line(reference));
    ASSERT_EQ(words.count, expected.count);
    for (std::size_t index = 0; index < words.count; ++index) {
        EXPECT_EQ(words.words[index], expected.words[index]) << mended << " and " << reference;
    }
    EXPECT_TRUE(check_script(mended, CodeSet::defaults()).findings.empty())
        << mended << "\n"
        << listed(check_script(mended, CodeSet::defaults()).findings);
}

void PrintTo(const LiteralCase& given, std::ostream* out) {
    *out << printable(given.line);
}

INSTANTIATE_TEST_SUITE_P(Forms, LiteralTable, ::testing::ValuesIn(literal_cases));

// A plain decimal reads whole, in a script of hex or not: it is never flagged,
// nor a keyword or a comment that looks like hex.
TEST(LiteralMessages, LeaveWhatReadsWholeAlone) {
    EXPECT_TRUE(check_script("wal 0xA5 10\nral 10\nwfi 0x1F\nslp 100 ; ff\n# DEADBEEF\n").findings.empty());
    for (const Finding& finding : check_script("dead 1").findings) {
        EXPECT_NE(finding.code, Code::foreign_literal) << finding.message;
    }
}

}  // namespace
}  // namespace memscribe::lint
