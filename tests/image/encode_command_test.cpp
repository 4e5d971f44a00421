/*
 * Checks encode_command against tables of arguments and the exact words they must become. Each row
 * goes through expect_encodes, which encodes the command, compares the word values, then spells
 * them with spell_word and compares the text. In the expected words an operand or data value fills
 * the upper 32 bits, with the opcode or the strobe in the low byte. The last test walks the
 * commands table instead and compares the number of words with has_data_word.
 */
#include "memscribe/image/encode_command.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "memscribe/image/instruction_word.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {
namespace {

// One row: a command as the parser would hand it over, and its result written twice, as numbers
// and as binary digits. script_line is not parsed, so changing it without the arguments changes
// nothing but the trace. A row has no words for no command, two for a wal and one for the others.
struct EncodeCase {
    const char* script_line;  // the line these arguments come from, for the trace
    Opcode opcode;
    std::vector<std::int64_t> arguments;
    std::vector<InstructionWord> words;
    std::vector<std::string> lines;
};

// Checks both the word values and the text they become, so that a fault in
// either the field packing or the digit order shows.
void expect_encodes(const std::vector<EncodeCase>& cases) {
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.script_line);
        // Built straight from the row, so a fault in the script parser cannot show up here.
        const EncodedCommand encoded = encode_command(StimulusCommand{c.opcode, c.arguments});
        // Goes through begin() and end(), so the number of words is compared along with their
        // values.
        const std::vector<InstructionWord> got(encoded.begin(), encoded.end());
        EXPECT_EQ(got, c.words);

        std::string image;
        for (InstructionWord word : encoded) {
            const WordLine line = spell_word(word);
            image.append(line.data(), line.size());
        }
        std::string expected_text;
        for (const std::string& line : c.lines) {
            // The rows leave out the line feed. Adding it here means spell_word must end each
            // word's line with one.
            expected_text += line + "\n";
        }
        EXPECT_EQ(image, expected_text);
    }
}

// The tables below are laid out by hand, one case to a row.
// clang-format off
TEST(EncodeCommand, WalGivesCommandWordThenDataWord) {
    // In the first row 1073741824 is 0x40000000; shifted up by 8 bits and joined with opcode 1 it
    // gives 0x4000000001. The data word is built alike from 0x12345678 and the strobe, 0x0F when
    // none is given. Values too wide lose their upper bits: 0x123456789 becomes 0x23456789, strobe
    // 0x1FF becomes 0xFF and 0x100 becomes 0x00. A fourth and fifth argument leave the words as
    // they are, and a missing address or data value counts as 0.
    expect_encodes({
        {"wal 0x40000000 0x12345678", Opcode::wal, {1073741824, 305419896},
         {0x4000000001, 0x123456780F},
         {"0100000000000000000000000000000000000001",
          "0001001000110100010101100111100000001111"}},
        {"wal 0x40000004 0xDEADBEEF 0x3", Opcode::wal, {1073741828, 3735928559, 3},
         {0x4000000401, 0xDEADBEEF03},
         {"0100000000000000000000000000010000000001",
          "1101111010101101101111101110111100000011"}},
        {"wal 0x40000000 0x12345678 0", Opcode::wal, {1073741824, 305419896, 0},
         {0x4000000001, 0x1234567800},
         {"0100000000000000000000000000000000000001",
          "0001001000110100010101100111100000000000"}},
        {"wal 0x4000000C", Opcode::wal, {1073741836},
         {0x4000000C01, 0x000000000F},
         {"0100000000000000000000000000110000000001",
          "0000000000000000000000000000000000001111"}},
        {"wal", Opcode::wal, {},
         {0x0000000001, 0x000000000F},
         {"0000000000000000000000000000000000000001",
          "0000000000000000000000000000000000001111"}},
        {"wal -1 -1 0x1FF", Opcode::wal, {-1, -1, 511},
         {0xFFFFFFFF01, 0xFFFFFFFFFF},
         {"1111111111111111111111111111111100000001",
          "1111111111111111111111111111111111111111"}},
        {"wal 0x10 0x123456789 0x100", Opcode::wal, {16, 4886718345, 256},
         {0x0000001001, 0x2345678900},
         {"0000000000000000000000000001000000000001",
          "0010001101000101011001111000100100000000"}},
        // The data word can be all zero, unlike a command word.
        {"wal 0x10 0 0", Opcode::wal, {16, 0, 0},
         {0x0000001001, 0x0000000000},
         {"0000000000000000000000000001000000000001",
          "0000000000000000000000000000000000000000"}},
        {"wal 5", Opcode::wal, {5},
         {0x0000000501, 0x000000000F},
         {"0000000000000000000000000000010100000001",
          "0000000000000000000000000000000000001111"}},
        {"wal 0x40000000 0x12345678 3 4 5", Opcode::wal, {1073741824, 305419896, 3, 4, 5},
         {0x4000000001, 0x1234567803},
         {"0100000000000000000000000000000000000001",
          "0001001000110100010101100111100000000011"}},
    });
}

TEST(EncodeCommand, StrobeTakesLowByteOfThirdArgumentOrDefaults) {
    // Whether the default applies depends on the number of arguments, not on their value: "wal 1
    // 2" and "wal 1 2 15" give the same words, "wal 1 2 0" does not. Of a negative strobe the low
    // byte of its two's complement counts, so -1 gives 0xFF and -256, whose low eight bits are
    // clear, gives 0x00.
    expect_encodes({
        {"wal 1 2 15", Opcode::wal, {1, 2, 15},
         {0x0000000101, 0x000000020F},
         {"0000000000000000000000000000000100000001",
          "0000000000000000000000000000001000001111"}},
        {"wal 1 2", Opcode::wal, {1, 2},
         {0x0000000101, 0x000000020F},
         {"0000000000000000000000000000000100000001",
          "0000000000000000000000000000001000001111"}},
        // An explicit 0 is a value like any other, not a request for the default.
        {"wal 1 2 0", Opcode::wal, {1, 2, 0},
         {0x0000000101, 0x0000000200},
         {"0000000000000000000000000000000100000001",
          "0000000000000000000000000000001000000000"}},
        // A negative strobe must not spread its sign bits into the data field.
        {"wal 0 0 -1", Opcode::wal, {0, 0, -1},
         {0x0000000001, 0x00000000FF},
         {"0000000000000000000000000000000000000001",
          "0000000000000000000000000000000011111111"}},
        {"wal 0 0 -256", Opcode::wal, {0, 0, -256},
         {0x0000000001, 0x0000000000},
         {"0000000000000000000000000000000000000001",
          "0000000000000000000000000000000000000000"}},
    });
}

TEST(EncodeCommand, SingleWordCommandsIgnoreSurplusArguments) {
    // The first argument alone reaches the word, so 0x55 and 0x66 behind a ral address vanish. It
    // is cut to 32 bits: 0x100000000 has just bit 32 set and leaves operand 0, the same word as a
    // ral without arguments. Even then the opcode keeps the word from being all zero, so it cannot
    // be taken for the end word. For slp, 100 is 0x64 and gives 0x6407.
    expect_encodes({
        {"ral 0x40000000", Opcode::ral, {1073741824},
         {0x4000000002},
         {"0100000000000000000000000000000000000010"}},
        {"ral 0x40000000 0x55 0x66", Opcode::ral, {1073741824, 85, 102},
         {0x4000000002},
         {"0100000000000000000000000000000000000010"}},
        {"ral 0x123456789", Opcode::ral, {4886718345},
         {0x2345678902},
         {"0010001101000101011001111000100100000010"}},
        {"ral 0x100000000", Opcode::ral, {4294967296},
         {0x0000000002},
         {"0000000000000000000000000000000000000010"}},
        {"ral -2", Opcode::ral, {-2},
         {0xFFFFFFFE02},
         {"1111111111111111111111111111111000000010"}},
        {"ral", Opcode::ral, {},
         {0x0000000002},
         {"0000000000000000000000000000000000000010"}},
        {"wfi", Opcode::wfi, {},
         {0x0000000006},
         {"0000000000000000000000000000000000000110"}},
        {"wfi 5", Opcode::wfi, {5},
         {0x0000000506},
         {"0000000000000000000000000000010100000110"}},
        {"wfi 5 6 7", Opcode::wfi, {5, 6, 7},
         {0x0000000506},
         {"0000000000000000000000000000010100000110"}},
        {"slp 100", Opcode::slp, {100},
         {0x0000006407},
         {"0000000000000000000000000110010000000111"}},
        {"slp 100 1", Opcode::slp, {100, 1},
         {0x0000006407},
         {"0000000000000000000000000110010000000111"}},
        {"slp", Opcode::slp, {},
         {0x0000000007},
         {"0000000000000000000000000000000000000111"}},
    });
}

TEST(EncodeCommand, ExtremeArgumentsKeepOnlyTheirLowBits) {
    // INT64_MAX has all its low bits set and INT64_MIN has none, so they become 0xFFFFFFFF and 0
    // as address or data, and 0xFF and 0x00 as strobe. Sign and size are lost without any error:
    // "ral -9223372036854775808" encodes like "ral 0". The INT64_MIN strobe still counts as given,
    // so it does not bring back the default 0x0F.
    expect_encodes({
        {"ral 9223372036854775807", Opcode::ral, {INT64_MAX},
         {0xFFFFFFFF02},
         {"1111111111111111111111111111111100000010"}},
        {"ral -9223372036854775808", Opcode::ral, {INT64_MIN},
         {0x0000000002},
         {"0000000000000000000000000000000000000010"}},
        {"wal 9223372036854775807 -9223372036854775808 -9223372036854775808", Opcode::wal,
         {INT64_MAX, INT64_MIN, INT64_MIN},
         {0xFFFFFFFF01, 0x0000000000},
         {"1111111111111111111111111111111100000001",
          "0000000000000000000000000000000000000000"}},
        {"wal -9223372036854775808 9223372036854775807 9223372036854775807", Opcode::wal,
         {INT64_MIN, INT64_MAX, INT64_MAX},
         {0x0000000001, 0xFFFFFFFFFF},
         {"0000000000000000000000000000000000000001",
          "1111111111111111111111111111111111111111"}},
    });
}

TEST(EncodeCommand, NoCommandGivesNoWord) {
    // With opcode none the arguments do not matter, not even extreme ones: the result has no words
    // and its text is empty. Callers can therefore append the result for any script line without
    // first asking whether it holds a command.
    expect_encodes({
        {"(empty line)", Opcode::none, {}, {}, {}},
        {"foo 1 2 3", Opcode::none, {1, 2, 3}, {}, {}},
        {"SLP -1", Opcode::none, {-1}, {}, {}},
        {"5 9223372036854775807 -9223372036854775808", Opcode::none, {0, INT64_MAX, INT64_MIN}, {}, {}},
    });
}

// clang-format on

// The table's has_data_word is what the encoder does: a data word behind the
// command word exactly for the commands it names, whatever the arguments.
TEST(EncodeCommand, GivesADataWordExactlyWhereTheTableSaysSo) {
    // Checked on its own because the loop expects at least one word from each table entry, while
    // none gives no word at all.
    EXPECT_FALSE(has_data_word(Opcode::none));
    for (const CommandEntry& entry : commands) {
        SCOPED_TRACE(std::string(entry.keyword));
        // From no argument to one more than a wal uses, so a data word that depended on the
        // arguments being present would show.
        for (const std::vector<std::int64_t>& arguments :
             {std::vector<std::int64_t>{}, {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}}) {
            const EncodedCommand encoded = encode_command(StimulusCommand{entry.opcode, arguments});
            // A bare wal must still give two words, and a ral with four arguments still one. The
            // decoder relies on this when it takes the word after a wal as data.
            EXPECT_EQ(encoded.count, has_data_word(entry.opcode) ? 2U : 1U);
        }
    }
}

}  // namespace
}  // namespace memscribe
