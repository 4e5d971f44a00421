// Lines and the findings they must give, each with its code, columns and
// suggestion; a line listed with none must give none. Every line is also
// checked handed over a byte at a time, as a reader with a small buffer would,
// which must change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "support/host_text.hpp"
#include "support/printable.hpp"

namespace memscribe::lint {
namespace {

using memscribe::testing::printable;
using testing::check_script;
using testing::listed;

// Every code about a line; whether a script has a command at all is no
// matter of one line.
CodeSet line_codes() {
    // Starting from the default set keeps the table close to what a plain run reports. The name
    // handed to codes_from_list must be one it knows, as the result is dereferenced without a
    // check. Without the removal, rows that hold no command, such as the empty line or "; only a
    // comment", would not stay free of findings.
    CodeSet codes = CodeSet::defaults();
    codes.remove(*codes_from_list("no-command"));
    return codes;
}

// Columns count bytes from 1 and end_column is the last byte covered, not the one after it: "junk"
// in "wal 0x20 junk" is 10 to 13, and a lone "+" in "ral +" is 5 to 5. A byte order mark therefore
// takes up columns 1 to 3. An empty suggestion means that the finding must offer none.
struct Expected {
    Code code;
    std::uint64_t column;
    std::uint64_t end_column;
    std::string suggestion;
};

// The order of the findings matters, because the test compares them by index. The rows list them
// by starting column; where two start at the same one, as in "slp 0x123456789z", the row fixes
// which comes first.
struct LineCase {
    std::string line;
    std::vector<Expected> findings;
};

// What a line ending in a Ctrl-Z gives: its findings, where the lint reads
// the byte; where text mode ends the script at it (Windows), only the first
// `before_ctrl_z` of them, those of the bytes before it.
template <typename Found>
std::vector<Found> up_to_ctrl_z(std::vector<Found> findings, std::size_t before_ctrl_z) {
    // Asks the platform instead of testing a macro: a lone Ctrl-Z that comes back as nothing shows
    // that text mode ends the script there. A row can then state its full list once and still hold
    // on both kinds of platform.
    if (memscribe::testing::as_read_in_text_mode("\x1A").empty()) {
        // Here before_ctrl_z must not exceed the number of findings, or the range to erase would
        // start past the end. With 0 nothing is left, as for "ral 1 ; \x1A", whose one finding is
        // the Ctrl-Z itself.
        findings.erase(findings.begin() + static_cast<std::ptrdiff_t>(before_ctrl_z), findings.end());
    }
    return findings;
}

// A field takes a value that fits it either signed or unsigned, so 32 bits run from -2147483648 to
// 4294967295 and the strobe from -128 to 255; the rows sit on both sides of these edges. The zero
// data word is judged on what is left after the cut: in "wal 1 0x100000000 0x100" data and strobe
// both lose their only set bit, so it is reported beside the two overflows. Some literals are
// split in two so that a hex escape does not swallow the digits after it, and those with a NUL
// give their length, since the string would otherwise end there.
const LineCase line_cases[] = {
    // What reads as meant.
    {"wal 0x10 0xA5", {}},
    {"wal 0x14 255 0x3    # third argument given", {}},
    {"wal", {}},
    {"wfi", {}},
    {"  slp 100\t; pause", {}},
    {"ral -2", {}},
    {"wal -1 -1 -1", {}},
    {"wal 0xFFFFFFFF 4294967295 255", {}},
    {"wal -2147483648 0 -128", {}},
    {"wal 0x10 0 0x10", {}},
    {"wal 0x10 1 0", {}},
    {"ral 0x10 # comment with é and \xC2\xA0", {}},
    {"ral 1\r", {}},
    {"", {}},
    {"; only a comment", {}},
    {"slp 0", {}},
    {"slp 07", {}},
    {"slp -0x10", {}},

    // The first piece is no keyword.
    {"wla 0x10 0x1", {{Code::unknown_command, 1, 3, "wal"}}},
    {"Wal 0x14 0x2", {{Code::unknown_command, 1, 3, "wal"}}},
    {"WAL", {{Code::unknown_command, 1, 3, "wal"}}},
    {"  SLP 5", {{Code::unknown_command, 3, 5, "slp"}}},
    {"wal,0x18 3", {{Code::unknown_command, 1, 8, "wal 0x18"}}},
    {"wal, 1", {{Code::unknown_command, 1, 4, "wal"}}},
    {"ral0x30", {{Code::unknown_command, 1, 7, "ral 0x30"}}},
    {"wal#x", {{Code::unknown_command, 1, 5, "wal #x"}}},
    {"Wal;x", {{Code::unknown_command, 1, 5, "wal ;x"}}},
    {"wl 1", {{Code::unknown_command, 1, 2, "wal"}}},
    {"wall 1", {{Code::unknown_command, 1, 4, "wal"}}},
    {"wak 1", {{Code::unknown_command, 1, 3, "wal"}}},
    {"wif", {{Code::unknown_command, 1, 3, "wfi"}}},
    {"al 1", {{Code::unknown_command, 1, 2, ""}}},  // ral or wal: no one fits
    {"foo 3", {{Code::unknown_command, 1, 3, ""}}},
    {"walk", {{Code::unknown_command, 1, 4, "wal"}}},
    {"waller", {{Code::unknown_command, 1, 6, ""}}},
    {"5 wal 1", {{Code::unknown_command, 1, 7, "wal 1"}}},
    {"-5 junk", {{Code::unknown_command, 1, 7, ""}}},
    {"wla 1e3 junk 1 2 3 4", {{Code::unknown_command, 1, 3, "wal"}}},  // arguments of no command
    // A command written as a call is mended whole, where every argument is clear.
    {"wal(0x10, 0xA5)", {{Code::unknown_command, 1, 15, "wal 0x10 0xA5"}}},
    {"wal(0x10,0xA5,0x3);", {{Code::unknown_command, 1, 19, "wal 0x10 0xA5 0x3"}}},
    {"ral( 0x10 ) # read", {{Code::unknown_command, 1, 11, "ral 0x10"}}},
    {"wfi()", {{Code::unknown_command, 1, 5, "wfi"}}},
    {"wal(addr, 1)", {{Code::unknown_command, 1, 12, ""}}},
    {"ral(1, 2)", {{Code::unknown_command, 1, 9, ""}}},
    {"wal(0x10, 010)", {{Code::unknown_command, 1, 14, ""}}},
    {"wal(0x10,, 1)", {{Code::unknown_command, 1, 13, ""}}},

    // Numbers that stop early.
    {"ral 12abc", {{Code::foreign_literal, 5, 9, "0x12abc"}}},
    {"slp 1e3", {{Code::number_stops_early, 5, 7, "1000"}}},
    {"slp 1E2x", {{Code::number_stops_early, 5, 8, ""}}},
    {"slp 1_000", {{Code::number_stops_early, 5, 9, "1000"}}},
    {"wal 0x1_0000 1", {{Code::number_stops_early, 5, 12, "0x10000"}}},
    {"wal 0x10#x 7", {{Code::number_stops_early, 5, 10, "0x10 #x"}}},
    {"wal 0x28 1;c", {{Code::number_stops_early, 10, 12, "1 ;c"}}},
    {"slp 08", {{Code::number_stops_early, 5, 6, "8"}}},
    {"slp -0129", {{Code::number_stops_early, 5, 9, "-129"}}},
    {"slp 010", {{Code::octal, 5, 7, ""}}},
    {"wal 0x10 017 0", {{Code::octal, 10, 12, ""}}},
    {"slp 09x", {{Code::number_stops_early, 5, 7, ""}}},
    {"wal 0x20 0b1010", {{Code::number_stops_early, 10, 15, "0xa"}}},
    {"wal 0x20 -0B11", {{Code::number_stops_early, 10, 14, "-0x3"}}},
    {"wal 0x20 0b102", {{Code::number_stops_early, 10, 14, ""}}},
    {"ral 1,", {{Code::number_stops_early, 5, 6, "1"}}},

    // Arguments with no leading number.
    {"wal 0x20 junk", {{Code::not_a_number, 10, 13, ""}}},
    {"ral 0x", {{Code::not_a_number, 5, 6, ""}}},
    {"ral 0xZZ", {{Code::not_a_number, 5, 8, ""}}},
    {"ral -0X", {{Code::not_a_number, 5, 7, ""}}},
    {"ral --5", {{Code::not_a_number, 5, 7, ""}}},
    {"ral +", {{Code::not_a_number, 5, 5, ""}}},
    {"ral x10", {{Code::not_a_number, 5, 7, ""}}},

    // Numbers outside the 64-bit range.
    {"wal 0x24 99999999999999999999", {{Code::out_of_range, 10, 29, ""}}},
    {"ral 0x10000000000000000", {{Code::out_of_range, 5, 23, ""}}},
    {"ral -9223372036854775809", {{Code::out_of_range, 5, 24, ""}}},
    {"ral 9223372036854775807", {{Code::field_overflow, 5, 23, ""}}},

    // Values wider than their field.
    {"ral 0x123456789", {{Code::field_overflow, 5, 15, ""}}},
    {"ral 4294967296", {{Code::field_overflow, 5, 14, ""}}},
    {"ral -2147483649", {{Code::field_overflow, 5, 15, ""}}},
    {"wal 0 0x100000001 1", {{Code::field_overflow, 7, 17, ""}}},
    {"wal 0 1 256", {{Code::field_overflow, 9, 11, ""}}},
    {"wal 0 1 -129", {{Code::field_overflow, 9, 12, ""}}},
    {"wal -1 -1 0x1FF", {{Code::field_overflow, 11, 15, ""}}},
    {"slp 0x123456789z", {{Code::number_stops_early, 5, 16, ""}, {Code::field_overflow, 5, 16, ""}}},

    // Arguments that no command reads.
    {"ral 1 2", {{Code::surplus_argument, 7, 7, ""}}},
    {"wfi 1 2 junk", {{Code::surplus_argument, 7, 12, ""}}},
    {"wal 1 2 3 4", {{Code::surplus_argument, 11, 11, ""}}},
    {"wal 1 2 3 4 5 # note", {{Code::surplus_argument, 11, 13, ""}}},

    // Suppression comments name codes that exist, with blanks after commas.
    {"wal 0x10 0 0 # memscribe-lint: disable=zero-data-wrd",
     {{Code::zero_data_word, 1, 12, ""}, {Code::unknown_code, 40, 52, "zero-data-word"}}},
    {"ral 1 2 ; memscribe-lint: disable=octal,  surplus-argument", {}},
    {"; memscribe-lint: disable=foo", {{Code::unknown_code, 27, 29, ""}}},
    {"; memscribe-lint: disable=octal, stray-bite x", {{Code::unknown_code, 34, 43, "stray-byte"}}},

    // A data word that a reader may take for the end word.
    {"wal 0x10 0 0", {{Code::zero_data_word, 1, 12, ""}}},
    {"wal 0 0 0", {{Code::zero_data_word, 1, 9, ""}}},
    {"wal 1 0x100000000 0x100",
     {{Code::zero_data_word, 1, 23, ""},
      {Code::field_overflow, 7, 17, ""},
      {Code::field_overflow, 19, 23, ""}}},

    // Bytes that read otherwise than they look.
    {"\xEF\xBB\xBFwal 0x10 1", {{Code::byte_order_mark, 1, 6, "wal"}}},
    {"\xEF\xBB\xBF# note", {{Code::byte_order_mark, 1, 4, "#"}}},
    {"\xEF\xBB\xBF\xC2\xA0wal", {{Code::byte_order_mark, 1, 8, ""}, {Code::stray_byte, 4, 5, " "}}},
    {"wal\xC2\xA0"
     "0x10",
     {{Code::unknown_command, 1, 9, ""}, {Code::stray_byte, 4, 5, " "}}},
    {"wal 0x10\xA0"
     "5",
     {{Code::number_stops_early, 5, 10, ""}, {Code::stray_byte, 9, 9, " "}}},
    {"ral 1 \xE2\x80\x8B", {{Code::surplus_argument, 7, 9, ""}, {Code::stray_byte, 7, 9, ""}}},
    {std::string("ral 1\0", 6), {{Code::number_stops_early, 5, 6, ""}, {Code::stray_byte, 6, 6, ""}}},
    {std::string("; a NUL \0 in a comment", 22), {{Code::stray_byte, 9, 9, ""}}},
    {"ral 1\r2", {{Code::stray_byte, 6, 6, ""}, {Code::surplus_argument, 7, 7, ""}}},
    {"ral 1\r\r", {{Code::stray_byte, 6, 6, ""}}},
    {"ral 1 ; \x1A", up_to_ctrl_z<Expected>({{Code::stray_byte, 9, 9, ""}}, 0)},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing row would be shown as the raw bytes of the struct. The line goes
// through printable because rows hold NULs, control characters and bytes outside ASCII.
void PrintTo(const LineCase& given, std::ostream* out) {
    *out << printable(given.line);
}

// It has no state of its own and only binds the parameter type, so that each row runs as a test by
// itself and one failing row does not hide the next.
class LineFindingsTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFindingsTable, GivesExactlyTheListedFindings) {
    const LineCase& given = GetParam();
    // The first size leaves the line whole and the second splits it at every byte, so a two-byte
    // run such as C2 A0 arrives in two parts and must still be one finding at columns 4 to 5.
    for (const std::size_t buffer_size : {std::string::npos, std::size_t{1}}) {
        const std::vector<Finding> findings = check_script(given.line, line_codes(), buffer_size).findings;
        // This has to be an ASSERT: the loop below indexes the expected list by the position of
        // each finding, and would read past its end if more were found than listed. It also makes
        // an extra finding fail the row, not just a missing one.
        ASSERT_EQ(findings.size(), given.findings.size())
            << printable(given.line) << " through a buffer of " << buffer_size << "\n"
            << listed(findings);
        for (std::size_t index = 0; index < findings.size(); ++index) {
            const Finding& found = findings[index];
            const Expected& expected = given.findings[index];
            EXPECT_EQ(found.code, expected.code) << printable(given.line) << "\n" << listed(findings);
            // The line stays 1 even for "ral 1\r2": a CR inside a line does not begin a new one,
            // and the 2 after it is reported at column 7 of the same line.
            EXPECT_EQ(found.line, 1U);
            EXPECT_EQ(found.column, expected.column) << printable(given.line) << "\n" << listed(findings);
            EXPECT_EQ(found.end_column, expected.end_column) << printable(given.line) << "\n"
                                                             << listed(findings);
            // Compared for empty suggestions too, so a row such as "al 1", which is as near to ral
            // as to wal, fails if the lint picks one of them.
            EXPECT_EQ(found.suggestion, expected.suggestion) << printable(given.line);
            // A finding about the script as a whole would have no place in this table; the code
            // for a script without a command was taken out of the set for that reason.
            EXPECT_FALSE(found.whole_script);
        }
    }
}

// GoogleTest numbers the rows by their position, so a row put in the middle shifts the test names
// of those after it.
INSTANTIATE_TEST_SUITE_P(Lines, LineFindingsTable, ::testing::ValuesIn(line_cases));

// The message says what is read and what is ignored, and names its reason.
TEST(LineFindingMessages, SayWhatIsReadAndWhatIsIgnored) {
    // Each message is the whole text, from the name of the code to the question that offers a
    // suggestion, so a change of wording in the lint has to be made here as well.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"slp 1e3",
         "number stops early: '1e3' reads as 1; 'e3' is ignored (there is no exponent); did you mean "
         "'1000'?"},
        {"wal 1;c",
         "number stops early: '1;c' reads as 1; ';c' is ignored (a comment begins only at the start "
         "of a piece); did you mean '1 ;c'?"},
        {"slp 0b1010",
         "number stops early: '0b1010' reads as 0; 'b1010' is ignored (there is no binary prefix); "
         "did you mean '0xa'?"},
        {"wal 8'hA5 1",
         "foreign literal: '8'hA5' reads as 8; ''hA5' is ignored (a Verilog literal); did you mean '0xA5'?"},
        {"ral DEADBEEF",
         "foreign literal: 'DEADBEEF' has no leading number and reads as 0 (hex takes the 0x prefix); did "
         "you mean '0xDEADBEEF'?"},
        {"ral 0xDEADBEEFh",
         "foreign literal: '0xDEADBEEFh' reads as 0xdeadbeef; 'h' is ignored (an assembler's number); did "
         "you mean '0xDEADBEEF'?"},
        {"ral 0x1_0000_0000",
         "number stops early: '0x1_0000_0000' reads as 0x1; '_0000_0000' is ignored (digits take no "
         "separator; the value meant, 0x100000000, does not fit in the 32-bit operand field)"},
        {"wal 0 1 300,000",
         "foreign literal: '300,000' reads as 300; ',000' is ignored (digits take no group separator; the "
         "value meant, 300000, does not fit in the 8-bit strobe field)"},
        {"ral 0xZZ", "not a number: '0xZZ' has no hex digit after '0x' and reads as 0"},
        {"ral junk", "not a number: 'junk' has no leading number and reads as 0"},
        {"ral 99999999999999999999",
         "out of range: '99999999999999999999' is outside the signed 64-bit range and reads as 0"},
        {"wal 0 1 0x1FF", "field overflow: strobe '0x1FF' does not fit in 8 bits; only 0xff is written"},
        {"wal 0 0x123456789",
         "field overflow: data '0x123456789' does not fit in 32 bits; only 0x23456789 is "
         "written"},
        {"wal 1 2 3 4 5", "surplus argument: 'wal' reads 3 arguments; '4 5' are ignored"},
        {"Wal 1", "unknown command: 'Wal' gives no word (keywords are lower case); did you mean 'wal'?"},
        {"wal\xA0"
         "1",
         "stray byte: <A0> is a non-breaking space, which does not separate pieces"},
        {"ral 1\r2",
         "stray byte: <0D> is a CR before the line end; it separates pieces and hides what comes "
         "before it on a terminal"},
    };
    for (const auto& given : cases) {
        const std::vector<Finding> findings = check_script(given.line, line_codes()).findings;
        // One match among the findings is enough, because some lines give more than one: "ral
        // 1\r2" has a surplus argument beside its stray byte. The exact number of findings is left
        // to the table test.
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                                [&](const Finding& finding) { return finding.message == given.message; }))
            << printable(given.line) << " gives\n"
            << listed(findings);
    }
}

// The piece is 101 bytes long, and the message quotes its first 40 with the dots inside the
// quotation marks. Being out of range is the only finding: the trailing x does not add one for a
// number that stops early.
TEST(LineFindingMessages, QuoteALongPieceCutShort) {
    const std::vector<Finding> findings =
        check_script("ral " + std::string(100, '7') + "x", line_codes()).findings;
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings[0].code, Code::out_of_range);
    EXPECT_EQ(findings[0].message, "out of range: '" + std::string(40, '7') +
                                       "...' is outside the signed 64-bit range and reads as 0");
}

// The script has five lines, and only those whose value depends on the base are reported. 010 is 8
// in octal and 10 in decimal, and -0010 is -8 or -10, while 07, 0 and 00 are the same number
// either way.
TEST(OctalFinding, IsOnByDefaultAndOnlyWhereOctalChangesTheValue) {
    const std::vector<Finding> findings =
        check_script("slp 010\nslp 07\nslp 0\nslp 00\nslp -0010\n", CodeSet::defaults()).findings;
    // Stops before the two elements are read below if either is not there.
    ASSERT_EQ(findings.size(), 2U) << listed(findings);
    EXPECT_EQ(findings[0].line, 1U);
    EXPECT_EQ(findings[0].message,
              "octal: '010' has a leading 0, so it reads as the octal 8, not as the decimal 10");
    // The message names both readings, but no replacement is offered for the number.
    EXPECT_TRUE(findings[0].suggestion.empty());
    EXPECT_EQ(findings[1].line, 5U);
    EXPECT_EQ(findings[1].message,
              "octal: '-0010' has a leading 0, so it reads as the octal -8, not as the decimal -10");
    // The finding can be silenced in two ways, and each is tried alone: here the code is taken out
    // of the set and the line has no comment; below, the set is the default one and only the
    // comment on the line silences it.
    CodeSet enabled = CodeSet::defaults();
    enabled.remove(*codes_from_list("octal"));
    EXPECT_TRUE(check_script("slp 010\n", enabled).findings.empty());
    EXPECT_TRUE(
        check_script("slp 010 # memscribe-lint: disable=octal\n", CodeSet::defaults()).findings.empty());
}

// A line far longer than what is kept is checked in full: a finding past the
// kept bytes is still found, at its true column.
TEST(LongLine, IsCheckedPastTheKeptBytes) {
    // Each run of blanks is by itself longer than the part of a line that is kept, so both the
    // surplus argument and the NUL lie beyond it.
    const std::string padding(10000, ' ');
    // 'wal' takes 1, 2 and 3, so 0x1_0 is the first surplus piece. Its underscore gives no finding
    // of its own, because no command reads the piece. The last byte is a NUL built by count, as a
    // literal "\0" would add nothing.
    const std::string line = "wal 1" + padding + "2 3 0x1_0" + padding + std::string(1, '\0');
    for (const std::size_t buffer_size : {std::string::npos, std::size_t{4096}, std::size_t{777}}) {
        const std::vector<Finding> findings = check_script(line, line_codes(), buffer_size).findings;
        ASSERT_EQ(findings.size(), 2U) << listed(findings);
        EXPECT_EQ(findings[0].code, Code::surplus_argument);
        // The 5 bytes of "wal 1", the 10000 blanks and the 4 bytes of "2 3 " come before the
        // piece, so it starts at column 10010.
        EXPECT_EQ(findings[0].column, 5 + padding.size() + 5);
        EXPECT_EQ(findings[1].code, Code::stray_byte);
        // Columns count from 1, so the last byte of the line has the line's length as its column,
        // here 20015.
        EXPECT_EQ(findings[1].column, line.size());
    }
}

// Past the kept bytes a stray run still shows its own bytes, and a message
// that cannot quote a piece says where it lies.
TEST(LongLine, MessagesPastTheKeptBytesShowTheBytesOrTheColumn) {
    // 5000 blanks push what follows past the kept bytes and fix the columns in the messages: after
    // "ral" the piece starts at 3 + 5000 + 1 = 5004, after "wal 1 2 3" at 5010, and with nothing
    // before the blanks at 5001. The row with 4090 blanks is the exception: its piece starts at
    // column 4094, and three of its bytes are still kept and quoted.
    const std::string far(5000, ' ');
    const struct {
        std::string line;
        std::vector<std::string> messages;
    } cases[] = {
        {"ral" + far + "\xC3\xA9",
         {"not a number: the piece at column 5004 has no leading number and reads as 0",
          "stray byte: <C3><A9> is not ASCII; it reads as part of the piece"}},
        {"ral" + far + "1x",
         {"number stops early: the piece at column 5004 reads as 1; the rest at column 5005 is ignored"}},
        {"ral" + far + "1\xC2\xA0",
         {"number stops early: the piece at column 5004 reads as 1; the rest at column 5005 is ignored (it "
          "follows from the stray byte at column 5005)",
          "stray byte: <C2><A0> is a non-breaking space, which does not separate pieces"}},
        {"ral" + far + "0x1FFFFFFFF",
         {"field overflow: the operand at column 5004 does not fit in 32 bits; only 0xffffffff is "
          "written"}},
        {"wal 1 2 3" + far + "4",
         {"surplus argument: 'wal' reads 3 arguments; the piece at column 5010 is ignored"}},
        {"wal 1 2 3" + far + "4 5",
         {"surplus argument: 'wal' reads 3 arguments; the pieces at column 5010 are ignored"}},
        {far + "wla 1", {"unknown command: the piece at column 5001 gives no word"}},
        {"ral 1 #" + far + std::string("\0\x1A", 2),
         up_to_ctrl_z<std::string>(
             {"stray byte: <00> is a NUL byte, which most editors do not show",
              "stray byte: <1A> is Ctrl-Z, which ends the script where it is read on Windows"},
             1)},
        // A long run shows its first bytes, as many as are kept with it.
        {"ral 1 #" + far + std::string(12, '\0'),
         {"stray byte: <00><00><00><00><00><00><00><00><00><00> is a NUL byte, which most editors do not "
          "show"}},
        // A piece that starts within the kept bytes is quoted as far as it is kept.
        {"ral" + std::string(4090, ' ') + "1" + std::string(20, 'x'),
         {"number stops early: '1xx...' reads as 1; 'xx...' is ignored"}},
    };
    // With a buffer of 777 these lines are handed over in several parts, so the columns must be
    // counted across them.
    for (const auto& given : cases) {
        const std::vector<Finding> findings = check_script(given.line, line_codes(), 777).findings;
        // Unlike the message test above, this one wants the full list in order, so a second
        // finding that only follows from the first would fail it.
        ASSERT_EQ(findings.size(), given.messages.size()) << listed(findings);
        for (std::size_t index = 0; index < findings.size(); ++index) {
            EXPECT_EQ(findings[index].message, given.messages[index]) << listed(findings);
        }
    }
}

TEST(StrayBytes, AreReportedAtMostSixteenRunsALine) {
    // The semicolon puts everything after it in a comment, so the bytes added below can give stray
    // byte findings but none about arguments.
    std::string line = "ral 1 ;";
    for (int run = 0; run < 20; ++run) {
        // The x keeps the NULs apart; next to each other they would form a single run. The length
        // of 2 is needed, since the literal would otherwise end at its NUL and only the x would be
        // added.
        line.append(std::string("x\0", 2));
    }
    // Of the 20 runs the last four go unreported. The limit counts runs, not bytes, so a long run
    // uses up only one of the sixteen.
    EXPECT_EQ(check_script(line, line_codes()).findings.size(), 16U);
}

}  // namespace
}  // namespace memscribe::lint
