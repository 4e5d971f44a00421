/*
 * Pins the exact text of the dump's lines, with their column widths, lower-case hex and closing
 * newline, and then what OutputLine does once it is full. The listing and script cases go through
 * row and script_line, which format one decoded value into a fresh OutputLine, so nothing is left
 * over from the case before.
 */
#include "dump/output_lines.hpp"

#include <string>

#include <gtest/gtest.h>

namespace memscribe::dump {
namespace {

// The text is copied out because the line it comes from ends with this function.
std::string row(const DecodedWord& word) {
    OutputLine line;
    format_listing_row(word, line);
    return std::string(line.text());
}

std::string script_line(const DecodedCommand& command) {
    OutputLine line;
    format_script_line(command, line);
    return std::string(line.text());
}

// clang-format off
TEST(DumpFormat, ListsEachKindOfWordInItsColumns) {
    // The low eight bits are the opcode and the 32 above them the operand: 0x1001 is opcode 1,
    // wal, with operand 0x10.
    EXPECT_EQ(row({0, 1, 0x0000001001, WordRole::command, true}),
              "     0  0x0000001001  wal   operand 0x00000010\n");
    // A data word splits the same way: 0xA50F is data 0xA5 with strobe 0x0F.
    EXPECT_EQ(row({1, 2, 0x000000A50F, WordRole::data, true}),
              "     1  0x000000a50f        data 0x000000a5  strobe 0x0f\n");
    EXPECT_EQ(row({2, 3, 0xFFFFFFFF02, WordRole::command, true}),
              "     2  0xffffffff02  ral   operand 0xffffffff\n");
    EXPECT_EQ(row({3, 4, 0x0000000106, WordRole::command, true}),
              "     3  0x0000000106  wfi   operand 0x00000001\n");
    EXPECT_EQ(row({4, 5, 0x0000006407, WordRole::command, true}),
              "     4  0x0000006407  slp   operand 0x00000064\n");
    // Opcode 3 has no name, so the row shows "?" and adds the opcode's number.
    EXPECT_EQ(row({5, 6, 0x0000001003, WordRole::command, true}),
              "     5  0x0000001003  ?     operand 0x00000010  opcode 0x03\n");
    // With the last field false there is no value to show; the row gives the line, 8, beside the
    // word's place, 6.
    EXPECT_EQ(row({6, 8, 0, WordRole::command, false}),
              "     6  ?             ?     not a word (line 8)\n");
    EXPECT_EQ(row({7, 9, 0, WordRole::data, false}),
              "     7  ?                   not a word (line 9)\n");
    EXPECT_EQ(row({8, 10, 0, WordRole::end, true}),
              "     8  0x0000000000  end\n");
    EXPECT_EQ(row({9, 11, 0x0000001001, WordRole::after_end, true}),
              "     9  0x0000001001  after the end word\n");
    // A place of eight digits outgrows its column of six and pushes the rest to the right; no
    // digit is cut.
    EXPECT_EQ(row({12345678, 12345679, 0xFFFFFFFFFF, WordRole::data, true}),
              "12345678  0xffffffffff        data 0xffffffff  strobe 0xff\n");
}

TEST(DumpFormat, WritesEveryNumberOfAScriptLineInHex) {
    // The strobe keeps two digits, while the operand and the data drop their leading zeros.
    EXPECT_EQ(script_line({0, 1, Opcode::wal, {0x1001, 0xA50F}}), "wal 0x10 0xa5 0x0f\n");
    // Only a data word that is zero as a whole gets the lint directive. The next two cases have
    // just one half zero and go without it.
    EXPECT_EQ(script_line({0, 1, Opcode::wal, {0x0001, 0x0000}}),
              "wal 0x0 0x0 0x00  # memscribe-lint: disable=zero-data-word\n");
    EXPECT_EQ(script_line({0, 1, Opcode::wal, {0x1001, 0x0001}}), "wal 0x10 0x0 0x01\n");
    EXPECT_EQ(script_line({0, 1, Opcode::wal, {0x1001, 0x10000}}), "wal 0x10 0x100 0x00\n");
    EXPECT_EQ(script_line({0, 1, Opcode::wal, {0xFFFFFFFF01, 0xFFFFFFFFFF}}),
              "wal 0xffffffff 0xffffffff 0xff\n");
    // The second word belongs to wal alone: its zero here is neither written nor marked.
    EXPECT_EQ(script_line({0, 1, Opcode::ral, {0x1002, 0}}), "ral 0x10\n");
    EXPECT_EQ(script_line({0, 1, Opcode::wfi, {0x0006, 0}}), "wfi 0x0\n");
    EXPECT_EQ(script_line({0, 1, Opcode::slp, {0x6407, 0}}), "slp 0x64\n");
    EXPECT_EQ(script_line({4, 6, Opcode::none, {0x1003, 0}}), "# no command at word 4 (line 6)\n");
    OutputLine line;
    format_no_command_line(line);
    EXPECT_EQ(line.text(), "# the image holds the end word alone; memscribe-lint: disable=no-command\n");
}
// clang-format on

TEST(DumpFormat, CutsALineAtItsCapacity) {
    // Leaves room for exactly three characters, so each append below is cut after its third.
    const std::string most(OutputLine::capacity - 3, 'a');
    OutputLine line;
    EXPECT_EQ(line.append(most).append("bcde").text(), most + "bcd");
    // A full line ignores what is added; it neither grows nor overwrites.
    EXPECT_EQ(line.append("f").spaces(2).text(), most + "bcd");
    line.clear();
    EXPECT_EQ(line.append(most).spaces(5).append("g").text(), most + "   ");
    line.clear();
    EXPECT_EQ(line.append(most).hex(0x12345).text(), most + "0x1");
    line.clear();
    // Padded to six, the 7 comes after five spaces, of which three fit, so the digit itself is
    // lost.
    EXPECT_EQ(line.append(most).decimal(7, 6).text(), most + "   ");
}

}  // namespace
}  // namespace memscribe::dump
