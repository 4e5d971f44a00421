// The lint reads every line as the converter does: the command it takes from
// the pieces it reports is the one parse_stimulus_line gives, over many lines
// built from the pieces scripts are made of, slips and stray bytes included,
// whole and in chunks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "lint/lint_test_support.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "support/host_text.hpp"
#include "support/printable.hpp"

namespace memscribe::lint {
namespace {

using memscribe::testing::printable;

// Every piece is free of line feeds, so a line built from them stays one line. The long numbers
// stand at the edges of 64 bits: 9223372036854775807 and -9223372036854775808 still fit a signed
// 64-bit integer, 9223372036854775808 is one too many, and 4294967296 is the first value past 32
// bits. The NUL needs its length given, as a view made from the bare literal would end at the NUL
// and be empty. Keep the 40 in step with the list: with fewer pieces the array is filled up with
// empty views.
constexpr std::array<std::string_view, 40> pieces = {"wal",
                                                     "ral",
                                                     "wfi",
                                                     "slp",
                                                     "WAL",
                                                     "wla",
                                                     "wal,",
                                                     "ral0x30",
                                                     "#",
                                                     ";",
                                                     "#x",
                                                     "0",
                                                     "1",
                                                     "-1",
                                                     "+7",
                                                     "0x10",
                                                     "0X1f",
                                                     "0x",
                                                     "-0x",
                                                     "0xZZ",
                                                     "010",
                                                     "08",
                                                     "0b1010",
                                                     "1e3",
                                                     "1_000",
                                                     "0x1_0000",
                                                     "1;c",
                                                     "12abc",
                                                     "junk",
                                                     "--5",
                                                     "+",
                                                     "-",
                                                     "99999999999999999999",
                                                     "9223372036854775807",
                                                     "-9223372036854775808",
                                                     "9223372036854775808",
                                                     "4294967296",
                                                     "\xC2\xA0",
                                                     std::string_view("\0", 1),
                                                     "\x1A"};
// A line feed is left out on purpose, as it would split the line in two and break the count of one
// command a line.
constexpr std::array<std::string_view, 6> separators = {" ", "\t", "\v", "\f", "\r", "  "};

// Joins up to seven pieces. Each piece after the first has a separator before it, the first only
// one time in four, so that some lines begin with blanks. One time in six a second piece follows
// with nothing between, as in "ral" and "0x10" giving "ral0x10". With no pieces drawn the line is
// empty.
std::string random_line(std::mt19937& random) {
    std::string line;
    const auto piece_count = std::uniform_int_distribution<int>(0, 7)(random);
    for (int index = 0; index < piece_count; ++index) {
        if (index > 0 || random() % 4 == 0) {
            line.append(separators[random() % separators.size()]);
        }
        line.append(pieces[random() % pieces.size()]);
        if (random() % 6 == 0) {
            // Bytes stuck to a piece.
            line.append(pieces[random() % pieces.size()]);
        }
    }
    return line;
}

// The seed is fixed, so a failing round comes again on the next run with the same library.
TEST(LintReading, TakesTheConvertersCommandFromEveryLine) {
    std::mt19937 random(20261220);
    for (int round = 0; round < 20000; ++round) {
        const std::string line = random_line(random);
        // Both programs read the script in the host's text mode, where a
        // Ctrl-Z can end it.
        const std::string read = memscribe::testing::as_read_in_text_mode(line);
        // The parser gets the text as the host hands it over, while check_script below gets the
        // raw line, since it writes a file and goes through that reading itself.
        const StimulusCommand parsed = parse_stimulus_line(read);
        // Odd rounds read through a buffer of 1 to 8 bytes, so that pieces are cut in the middle:
        // the number of 20 digits can never lie in one buffer whole.
        const std::size_t buffer_size = round % 2 == 0 ? std::string::npos : 1 + random() % 8;
        const testing::CheckedScript checked = testing::check_script(line, CodeSet::all(), buffer_size);
        // The line has no line feed at its end, yet counts as a line if a byte of it is read.
        // Nothing read means no line, and so no command.
        ASSERT_EQ(checked.commands.size(), read.empty() ? 0U : 1U) << printable(line);
        const CompactCommand linted = checked.commands.empty() ? CompactCommand() : checked.commands[0];
        ASSERT_EQ(linted.opcode, parsed.opcode) << printable(line);
        // The count takes in the arguments beyond those a CompactCommand keeps, whose values the
        // loop below cannot compare.
        ASSERT_EQ(linted.argument_count, parsed.arguments.size()) << printable(line);
        for (std::size_t index = 0; index < std::min(parsed.arguments.size(), arguments_read); ++index) {
            ASSERT_EQ(linted.leading_arguments[index], parsed.arguments[index]) << printable(line);
        }
    }
}

}  // namespace
}  // namespace memscribe::lint
