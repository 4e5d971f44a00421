// Scripts no one writes on purpose: binary garbage, NUL and high bytes,
// enormous lines. The run must neither crash nor drift from the rules, so
// each case names the words every line must give, worked out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

struct ScriptLine {
    std::string text;
    std::vector<std::uint64_t> words;
};

// Runs the lines as one script, each ended by a line feed, and checks the
// whole console, the image and the status against the words given.
void expect_converts(const std::vector<ScriptLine>& lines) {
    std::string script;
    std::string console = banner("hostile.stm", "hostile.mem");
    std::string image;
    for (const ScriptLine& line : lines) {
        script += line.text + "\n";
        console += line.text + "\n";
        for (const std::uint64_t word : line.words) {
            console += word_line(word);
            image += word_line(word);
        }
    }
    console += "'End of File'\n" + word_line(0);
    image += word_line(0);
    const WorkDirectory work;
    write_file(work.path() / "hostile.stm", script);

    const ProgramResult result = run_memscribe(work.path(), {"hostile.stm"});

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    // Whole-string comparisons: a diff of megabytes helps nobody, so only
    // the verdict is shown.
    EXPECT_TRUE(result.standard_output == with_host_line_ends(console)) << "console differs";
    EXPECT_TRUE(read_file(work.path() / "hostile.mem") == with_host_line_ends(image)) << "image differs";
}

std::string bytes(std::initializer_list<unsigned char> codes) {
    return std::string(codes.begin(), codes.end());
}

// clang-format off
TEST(HostileInput, NulBytesAreOrdinaryBytesOfTheirPiece) {
    using namespace std::string_literals;
    expect_converts({
        {"wal 1\0 2"s,      {0x0000000101, 0x000000020F}},  // the number stops at the NUL
        {"wal\0 1 2"s,      {}},                            // no keyword is "wal\0"
        {"\0wal 1"s,        {}},
        {"ral 0x1\0F"s,     {0x0000000102}},
        {"slp \0 7"s,       {0x0000000007}},                // "\0" is an argument of 0
        {"wfi 5\0#x"s,      {0x0000000506}},
        {"wal 3 \0# 4 5"s,  {0x0000000301, 0x0000000004}},  // "\0#" opens no comment
        {"\0\0\0"s,         {}},
        {"# \0 wal 1"s,     {}},
    });
}

TEST(HostileInput, HighBytesNeitherSeparateNorCount) {
    std::string every_high_byte;
    for (int code = 0x80; code <= 0xFF; ++code) {
        every_high_byte += static_cast<char>(code);
    }
    expect_converts({
        {"wal" + bytes({0xA0}) + "1 2",          {}},        // 0xA0 is no blank
        {"wal 1" + bytes({0xA0}) + "2",          {0x0000000101, 0x000000000F}},
        {bytes({0xFF}) + "ral 1",                {}},
        {"ral 1 " + bytes({0x80, 0x81}),         {0x0000000102}},
        {"slp " + bytes({0xE9}),                 {0x0000000007}},
        {"wfi" + bytes({0x85}) + "3",            {}},        // nor is 0x85
        {bytes({0xEF, 0xBB, 0xBF}) + "wal 1",    {}},        // a byte order mark hides the keyword
        {"wal 0x" + bytes({0xC0}) + " " + bytes({0xFF}) + "1 7", {0x0000000001, 0x0000000007}},
        {"slp 0x1F" + bytes({0xA0, 0xA0}),       {0x0000001F07}},
        {every_high_byte,                        {}},
        {"ral 2 " + every_high_byte,             {0x0000000202}},
    });
}
// clang-format on

TEST(HostileInput, BinaryGarbageBetweenCommandsGivesNoWord) {
    // A garbage line starts with a byte that is no separator and cannot start
    // a keyword, so whatever follows it the line holds no command. The
    // commands between the garbage lines must still give their words. Where
    // text mode reads CR LF as a line feed and Ctrl-Z as the end of the file,
    // those two bytes would change the lines, so they are left out there.
    const std::vector<ScriptLine> commands = {
        {"wal 0x5A 0xC3 7", {0x0000005A01, 0x000000C307}},
        {"ral -1", {0xFFFFFFFF02}},
        {"slp 010", {0x0000000807}},
    };
    std::mt19937 generator(20261220);
    std::uniform_int_distribution<int> any_byte(0, 0xFF);
    std::uniform_int_distribution<int> length(0, 300);
    const bool text_mode_translates = host_line_end != "\n";
    std::vector<ScriptLine> lines;
    for (int count = 0; count < 1500; ++count) {
        std::string garbage;
        for (int size = length(generator); static_cast<int>(garbage.size()) < size;) {
            const char byte = static_cast<char>(any_byte(generator));
            const bool could_start_a_command = std::string(" \t\n\v\f\rwrs").find(byte) != std::string::npos;
            const bool translated = text_mode_translates && (byte == '\r' || byte == '\x1A');
            if (byte != '\n' && !translated && !(garbage.empty() && could_start_a_command)) {
                garbage += byte;
            }
        }
        lines.push_back({garbage, {}});
        lines.push_back(commands[count % commands.size()]);
    }
    expect_converts(lines);
}

TEST(HostileInput, MillionArgumentsOnOneLine) {
    // Only the first three count; a reader that kept the last ones, or lost
    // count, would give other words.
    std::string line = "wal 0x11 0x22 0x33";
    for (int count = 3; count < 1000000; ++count) {
        line += " -1";
    }
    expect_converts({
        {line, {0x0000001101, 0x0000002233}},
        {"slp 5", {0x0000000507}},
    });
}

}  // namespace
}  // namespace memscribe::testing
