// Each program through its read loop with a line longer than the read buffer,
// cut at every place that matters: the line feed just before, at and just
// after the buffer's end, CR LF split across it, a long last line without a
// line feed. The converter's loop is its own and the companions' is shared:
// one table drives all three.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "io/block_reader.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

// The read buffer of every program, taken from the reader so that a change to
// it moves the cuts with it.
constexpr std::size_t buffer_size = BlockReader::default_capacity;

struct Cut {
    const char* name;
    std::size_t line_length;  // the first line's bytes before its line end, CR or LF
    std::string line_end;     // "" for a last line without a line feed
};

const Cut cuts[] = {
    {"line feed as the buffer's last byte", buffer_size - 1, "\n"},
    {"line feed as the first byte of the next read", buffer_size, "\n"},
    {"line feed a byte later", buffer_size + 1, "\n"},
    {"CR LF split across the buffer's end", buffer_size - 1, "\r\n"},
    {"last line without a line feed", buffer_size + 100, ""},
};

// A script whose first line holds `wal 0x10`, blanks up to the cut and
// `0xA5 0xF 0x7` at its end, then `wfi 5 6` unless the first line is the
// last: what the programs read past the cut shows in the words, the lint's
// columns and the line numbers.
std::string first_script_line(const Cut& cut) {
    const std::string head = "wal 0x10";
    const std::string tail = "0xA5 0xF 0x7";
    return head + std::string(cut.line_length - head.size() - tail.size(), ' ') + tail;
}

std::string script_for(const Cut& cut) {
    return first_script_line(cut) + cut.line_end + (cut.line_end.empty() ? "" : "wfi 5 6" + cut.line_end);
}

ProgramResult run(const std::filesystem::path& directory, const std::string& program,
                  const std::vector<std::string>& arguments) {
    ProgramRun run = memscribe_run(directory, arguments);
    run.program = program_path(program);
    return run_program(run);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CutAtTheBufferEnd, TheConverterReadsEveryCut) {
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const WorkDirectory work;
        write_file(work.path() / "long.stm", script_for(cut));

        const ProgramResult result = run_memscribe(work.path(), {"long.stm"});

        // A last line without a line feed is echoed with one; a line is
        // echoed as read, so a CR before its line feed stays where text mode
        // does not take CR LF for a line end.
        const std::string line_end = as_read_in_text_mode(cut.line_end);
        std::string words = word_line(0x1001) + word_line(0xA50F);
        std::string console = banner("long.stm", "long.mem") + first_script_line(cut) +
                              (line_end.empty() ? "\n" : line_end) + words;
        if (!line_end.empty()) {
            console += "wfi 5 6" + line_end + word_line(0x506);
            words += word_line(0x506);
        }
        console += "'End of File'\n" + word_line(0);
        words += word_line(0);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_TRUE(result.standard_output == with_host_line_ends(console)) << "console differs";
        EXPECT_TRUE(read_file(work.path() / "long.mem") == with_host_line_ends(words)) << "image differs";
    }
}

TEST(CutAtTheBufferEnd, TheLintReadsEveryCut) {
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const WorkDirectory work;
        write_file(work.path() / "long.stm", script_for(cut));

        const ProgramResult result = run(work.path(), "memscribe-lint", {"--format=gcc", "long.stm"});

        // `0x7` ends the line.
        const std::string expected =
            "long.stm:1:" + std::to_string(cut.line_length - 2) + ": warning: surplus argument";
        EXPECT_TRUE(contains(result.standard_output, expected)) << result.standard_output.substr(0, 500);
        EXPECT_EQ(contains(result.standard_output, "long.stm:2:7: warning: surplus argument"),
                  !cut.line_end.empty());
        EXPECT_EQ(result.exit_status, 1);
    }
}

TEST(CutAtTheBufferEnd, TheDumpReadsEveryCut) {
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const WorkDirectory work;
        // A line of digits too long to be a word, then the end word with a
        // line feed alone, which the dump tells from a CR LF before it.
        std::string image = std::string(cut.line_length, '0') + cut.line_end;
        if (!cut.line_end.empty()) {
            image += std::string(40, '0') + "\n";
        }
        write_file(work.path() / "long.mem", image);

        const ProgramResult result = run(work.path(), "memscribe-dump", {"--check", "long.mem"});

        const std::string& errors = result.standard_error;
        EXPECT_TRUE(
            contains(errors, "long.mem:1:41: error: too long: " + std::to_string(cut.line_length) + " bytes"))
            << errors;
        // Where text mode reads CR LF as a line feed, the dump never sees it.
        EXPECT_EQ(contains(errors, "line 1 ends in CR LF"), as_read_in_text_mode(cut.line_end) == "\r\n")
            << errors;
        EXPECT_EQ(contains(errors, "no newline at the end of the last line"), cut.line_end.empty()) << errors;
        EXPECT_EQ(result.exit_status, 1);
    }
}

}  // namespace
}  // namespace memscribe::testing
