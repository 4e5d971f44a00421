// A console that fails or is given up: its reader goes away, or it is a file
// of the run itself. The run must still complete the image with status 0.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

TEST(ClosedConsole, ReaderGoneBeforeTheRunStillCompletesTheImage) {
    const WorkDirectory work;
    write_file(work.path() / "run.stm", "wal 0x10 0xA5\nral 0x10\n");

    const ProgramResult result = run_memscribe(work.path(), {"run.stm"}, ConsoleSink::closed_early);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(read_file(work.path() / "run.mem"),
              with_host_line_ends("0000000000000000000000000001000000000001\n"
                                  "0000000000000000000000001010010100001111\n"
                                  "0000000000000000000000000001000000000010\n"
                                  "0000000000000000000000000000000000000000\n"));
}

TEST(ClosedConsole, ReaderGoneAfterTheFirstLineStillCompletesTheImage) {
    // Far more console output than a pipe holds, so the run is still writing
    // when its reader goes away and every later console write fails.
    std::string script;
    std::string image;
    for (std::uint64_t operand = 0; operand < 20000; ++operand) {
        script += "ral " + std::to_string(operand) + "\n";
        image += word_line(operand << 8 | 2);
    }
    image += word_line(0);
    const WorkDirectory work;
    write_file(work.path() / "run.stm", script);

    const ProgramResult result = run_memscribe(work.path(), {"run.stm"}, ConsoleSink::first_line);

    EXPECT_EQ(result.standard_output, with_host_line_ends(std::string(35, '-') + "\n"));
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(work.path() / "run.mem"), with_host_line_ends(image));
}

TEST(ClosedConsole, ConsoleThatIsAFileOfTheRunIsGivenUp) {
    struct Case {
        const char* name;
        const char* console_file;  // as `memscribe run.stm >> FILE` names it
    };
    const Case cases[] = {{"console is the image", "run.mem"}, {"console is the script", "run.stm"}};
    const std::string script = "wal 0x10 0xA5\nral 0x10\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkDirectory work;
        write_file(work.path() / "run.stm", script);
        write_file(work.path() / "run.mem", "old image\n");
        ProgramRun run = memscribe_run(work.path(), {"run.stm"});
        run.console = ConsoleSink::appended_to_file;
        run.console_file = work.path() / c.console_file;

        const ProgramResult result = run_program(run);

        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(read_file(work.path() / "run.stm"), script);
        EXPECT_EQ(
            read_file(work.path() / "run.mem"),
            with_host_line_ends(word_line(0x1001) + word_line(0xA50F) + word_line(0x1002) + word_line(0)));
    }
}

}  // namespace
}  // namespace memscribe::testing
