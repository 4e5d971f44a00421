#include "memscribe/script/parse_stimulus_line.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"
#include "memscribe/script/stimulus_command.hpp"
#include "support/printable.hpp"

namespace memscribe {
namespace {

struct LineCase {
    std::string line;
    Opcode opcode;
    std::vector<std::int64_t> arguments;
};

using memscribe::testing::printable;

void expect_parses(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(printable(c.line));
        const StimulusCommand got = parse_stimulus_line(c.line);
        EXPECT_EQ(static_cast<int>(got.opcode), static_cast<int>(c.opcode));
        EXPECT_EQ(got.arguments, c.arguments);
    }
}

// The tables below are laid out by hand, one case to a row.
// clang-format off
TEST(ParseStimulusLine, ExampleScript) {
    expect_parses({
        {"; example script", Opcode::none, {}},
        {"wal 0x10 0xA5", Opcode::wal, {16, 165}},
        {"wal 0x14 255 0x3    # third argument given", Opcode::wal, {20, 255, 3}},
        {"ral 0x10", Opcode::ral, {16}},
        {"", Opcode::none, {}},
        {"wfi 1", Opcode::wfi, {1}},
        {"slp 100", Opcode::slp, {100}},
        {"  slp 010  ; leading zero: octal", Opcode::slp, {8}},
        {"SLP 5", Opcode::none, {5}},
        {"wal 0x20 junk", Opcode::wal, {32, 0}},
        {"foo 3", Opcode::none, {3}},
    });
}

TEST(ParseStimulusLine, EachSeparatorByteSplitsPieces) {
    expect_parses({
        {"wal\t1\t\t2", Opcode::wal, {1, 2}},
        {"wal\n1\n2", Opcode::wal, {1, 2}},
        {"slp\v5", Opcode::slp, {5}},
        {"slp\f5", Opcode::slp, {5}},
        {"slp\r5", Opcode::slp, {5}},
        {" wal  1 ", Opcode::wal, {1}},
        {"\t\n\v\f\r wal\t\n\v\f\r 1\t\n\v\f\r 2\t\n\v\f\r ", Opcode::wal, {1, 2}},
        // A script with CR LF line ends hands over lines that keep their CR.
        {"wal 1 2\r", Opcode::wal, {1, 2}},
        {"wal\r", Opcode::wal, {}},
        {" \t \t ", Opcode::none, {}},
        {"\r", Opcode::none, {}},
    });
}

TEST(ParseStimulusLine, OtherBytesDoNotSeparate) {
    expect_parses({
        // 0xA0 (no-break space in Latin-1) stays inside the piece.
        {"wal 1\xA0" "2", Opcode::wal, {1}},
        {"wal\xA0" "1", Opcode::none, {}},
        // 0x85 (next line in Latin-1) and the Unicode spaces' lead bytes.
        {"wal 1\x85" "2", Opcode::wal, {1}},
        {"wal\x85" "1 2", Opcode::none, {2}},
        {"wal 1\xE2\x80\x83" "2 3", Opcode::wal, {1, 3}},
        {"wal 1\xFF" "2", Opcode::wal, {1}},
        // Low control bytes around the six separators, and the file/group/
        // record/unit separators.
        {"wal\x08" "1", Opcode::none, {}},
        {"wal\x0E" "1", Opcode::none, {}},
        {"wal\x1C" "1 \x1D" "2 \x1E" "3 \x1F" "4", Opcode::none, {0, 0, 0}},
        {"wal\x7F" "1", Opcode::none, {}},
    });
}

TEST(ParseStimulusLine, NulIsAnOrdinaryByte) {
    expect_parses({
        // The NUL ends the digits of its piece; the piece behind it still counts.
        {std::string("wal 1\0 2", 8), Opcode::wal, {1, 2}},
        {std::string("wal 1\0" "2 3", 9), Opcode::wal, {1, 3}},
        // A NUL in the keyword piece keeps it from matching.
        {std::string("ral\0 1", 6), Opcode::none, {1}},
        {std::string("\0wal 1", 6), Opcode::none, {1}},
        {std::string("wal\0" "1", 5), Opcode::none, {}},
        // Nothing after the NUL is lost.
        {std::string("wal\0", 4), Opcode::none, {}},
        {std::string("slp 5\0", 6), Opcode::slp, {5}},
        {std::string("\0", 1), Opcode::none, {}},
        {std::string("\0 ; x", 5), Opcode::none, {}},
        {std::string("wal 1 \0 3", 9), Opcode::wal, {1, 0, 3}},
    });
}

TEST(ParseStimulusLine, CommentStartsOnlyAtFirstByteOfPiece) {
    expect_parses({
        {"; note", Opcode::none, {}},
        {"# note", Opcode::none, {}},
        {"   ; note", Opcode::none, {}},
        {"\t# note", Opcode::none, {}},
        {"#wal 1", Opcode::none, {}},
        {";wal 1", Opcode::none, {}},
        {"; wal 1", Opcode::none, {}},
        {"#", Opcode::none, {}},
        {"wal 1 # 2 3", Opcode::wal, {1}},
        {"wal 1 ;2", Opcode::wal, {1}},
        {"wal 1 #", Opcode::wal, {1}},
        {"wal # 1 2", Opcode::wal, {}},
        {"foo ; 1 2", Opcode::none, {}},
        // Inside a piece the marker only ends the number or spoils the keyword.
        {"wal 0x10#x 7", Opcode::wal, {16, 7}},
        {"wal 1;c 2", Opcode::wal, {1, 2}},
        {"wal#x 1", Opcode::none, {1}},
        {"wal;1 2", Opcode::none, {2}},
        {"wal 1 x#2 3", Opcode::wal, {1, 0, 3}},
    });
}

TEST(ParseStimulusLine, KeywordMatchesExactlyInFirstPosition) {
    expect_parses({
        {"wal", Opcode::wal, {}},
        {"ral", Opcode::ral, {}},
        {"wfi", Opcode::wfi, {}},
        {"slp", Opcode::slp, {}},
        {"WAL 1", Opcode::none, {1}},
        {"Wal 1", Opcode::none, {1}},
        {"raL 1", Opcode::none, {1}},
        {"WFI 1", Opcode::none, {1}},
        {"wal, 1", Opcode::none, {1}},
        {"wa 1", Opcode::none, {1}},
        {"wall 1", Opcode::none, {1}},
        {"xwal 1", Opcode::none, {1}},
        {"walslp 1", Opcode::none, {1}},
        // The first piece is the keyword whatever it holds.
        {"5 wal 1", Opcode::none, {0, 1}},
        {"-5 wal 1", Opcode::none, {0, 1}},
        {"+wal 1", Opcode::none, {1}},
        {"wal wal 1", Opcode::wal, {0, 1}},
        {"ral slp 7", Opcode::ral, {0, 7}},
        {"foo 1 2", Opcode::none, {1, 2}},
    });
}

TEST(ParseStimulusLine, EveryArgumentKeepsItsPosition) {
    expect_parses({
        {"wal 1 2 3 4 5", Opcode::wal, {1, 2, 3, 4, 5}},
        {"ral 0x40000000 0x55 0x66", Opcode::ral, {0x40000000, 0x55, 0x66}},
        {"slp 1 2", Opcode::slp, {1, 2}},
        {"wal x 2 y 4", Opcode::wal, {0, 2, 0, 4}},
        {"ral 0x 5", Opcode::ral, {0, 5}},
        {"slp - 7", Opcode::slp, {0, 7}},
        {"slp --5", Opcode::slp, {0}},
        {"ral 08", Opcode::ral, {0}},
        {"slp 0010", Opcode::slp, {8}},
        {"ral -0x10 +7 -1", Opcode::ral, {-16, 7, -1}},
        {"slp 9223372036854775808 -9223372036854775808", Opcode::slp, {0, INT64_MIN}},
        {"ral 0xFFFFFFFFFF", Opcode::ral, {1099511627775}},
    });
}

TEST(ParseStimulusLine, LongLineListsAllArguments) {
    std::string line = "wal";
    std::vector<std::int64_t> expected;
    for (int i = 0; i < 200; ++i) {
        // Alternate bases and separators so that a fixed-size piece table or a
        // single-separator split shows.
        if (i % 3 == 0) {
            line += " " + std::to_string(i);
            expected.push_back(i);
        } else if (i % 3 == 1) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\t0x%x", static_cast<unsigned>(i));
            line += hex;
            expected.push_back(i);
        } else {
            line += "  -" + std::to_string(i);
            expected.push_back(-i);
        }
    }
    line += " ; trailing comment 1 2 3";

    const StimulusCommand got = parse_stimulus_line(line);
    EXPECT_EQ(static_cast<int>(got.opcode), static_cast<int>(Opcode::wal));
    EXPECT_EQ(got.arguments, expected);
}

TEST(ParseStimulusLine, ReadsOnlyTheGivenBytes) {
    // The view ends inside a longer buffer: the bytes behind it are no part of
    // the line.
    const std::string buffer = "wal 1 2345 ; x";
    const std::string_view line(buffer.data(), 8);
    const StimulusCommand got = parse_stimulus_line(line);
    EXPECT_EQ(static_cast<int>(got.opcode), static_cast<int>(Opcode::wal));
    EXPECT_EQ(got.arguments, (std::vector<std::int64_t>{1, 23}));

    const std::string_view keyword_only(buffer.data(), 2);
    const StimulusCommand cut = parse_stimulus_line(keyword_only);
    EXPECT_EQ(static_cast<int>(cut.opcode), static_cast<int>(Opcode::none));
    EXPECT_TRUE(cut.arguments.empty());
}

// clang-format on

TEST(ParseStimulusLine, CompactReadingEncodesAsTheFullOne) {
    // The converter keeps only what the encoder reads, with one scanner for
    // all lines. Each line follows one with more arguments or another opcode,
    // so a leftover argument or opcode would show.
    const std::vector<std::string> lines = {
        "wal 1 2 3 4", "ral 5", "; comment", "wal 0x10 0xA5", "",      "SLP 9 8", "wfi",
        "slp 1 2 3",   "#",     "foo",       "wal 1 2",       "wal 1", "wal",     "wal -1 -1 0x1FF 7 7",
        "ral -2 3",
    };
    LineScanner scanner;
    for (const std::string& line : lines) {
        SCOPED_TRACE(printable(line));
        CompactCommand compact;
        CompactCommandReceiver receiver(compact);
        const std::string text = line + '\n';
        scanner.scan(text.data(), text.data() + line.size(), receiver);
        scanner.finish(receiver);

        const StimulusCommand full = parse_stimulus_line(line);
        EXPECT_EQ(compact.argument_count, full.arguments.size());
        const EncodedCommand expected = encode_command(full);
        const EncodedCommand got = encode_command(compact);
        EXPECT_EQ(std::vector<InstructionWord>(got.begin(), got.end()),
                  std::vector<InstructionWord>(expected.begin(), expected.end()));
    }
}

}  // namespace
}  // namespace memscribe
