// Runs in which the host itself works against a program: a file size limit,
// a script that is a pipe named as its own image, a console or a standard
// input that would block. POSIX only: they need the host's help to set up.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

std::string ral_script(int lines) {
    std::string script;
    for (int i = 0; i < lines; ++i) {
        script += "ral " + std::to_string(i) + "\n";
    }
    return script;
}

std::string ral_words(int lines) {
    std::string words;
    for (int i = 0; i < lines; ++i) {
        words += word_line((static_cast<std::uint64_t>(i) << 8) | 2);
    }
    return words;
}

TEST(HostileHost, FileSizeLimitInsideALineLeavesWholeWordsAndAMessage) {
    // 1000 bytes hold 24 whole lines of 41 bytes and 16 bytes of the 25th.
    // The console is a pipe, which the limit does not reach.
    const WorkDirectory work;
    write_file(work.path() / "run.stm", ral_script(30));
    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.file_size_limit = 1000;
    run.console = ConsoleSink::slow_nonblocking_pipe;

    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, host_exit_status(-1));
    const std::string message = "Can't write output file 'run.mem' ! -- Aborting...\n";
    ASSERT_GE(result.standard_output.size(), message.size());
    EXPECT_EQ(result.standard_output.substr(result.standard_output.size() - message.size()), message);
    EXPECT_EQ(read_file(work.path() / "run.mem"), ral_words(24));
}

TEST(HostileHost, PipeNamedAsItsOwnImageIsRefusedWithoutWaiting) {
    const WorkDirectory work;
    ASSERT_EQ(::mkfifo((work.path() / "loop.mem").c_str(), 0600), 0);

    const ProgramResult result = run_memscribe(work.path(), {"loop.mem"});

    EXPECT_EQ(result.standard_output,
              banner("loop.mem", "loop.mem") + "Output file 'loop.mem' is the input file ! -- Aborting...\n");
    EXPECT_EQ(result.exit_status, host_exit_status(-1));
}

TEST(HostileHost, ConsoleThatWouldBlockWaitsAndLosesNothing) {
    // About a megabyte of transcript through a pipe that fills up many times.
    const WorkDirectory work;
    write_file(work.path() / "run.stm", ral_script(8000));

    const ProgramResult expected = run_memscribe(work.path(), {"run.stm"});
    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.console = ConsoleSink::slow_nonblocking_pipe;
    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_output.size(), expected.standard_output.size());
    EXPECT_TRUE(result.standard_output == expected.standard_output);
    EXPECT_EQ(read_file(work.path() / "run.mem"), ral_words(8000) + word_line(0));
}

TEST(HostileHost, NonBlockingInputWithASlowWriterIsWaitedFor) {
    // Each companion reads standard input that is a non-blocking pipe, fed
    // in two parts: its reads find the pipe empty in between. The result is
    // the one for the same bytes read from a file.
    const std::string image = word_line(0x1001) + word_line(0xA50F) + word_line(0x1002) + word_line(0);
    const std::string script = "wal 0x10 0xA5\nral 0x10\nWal 1\n";
    struct Case {
        const char* program;
        std::string input;
        std::size_t cut;  // where the first part ends
    };
    const Case cases[] = {
        {"memscribe-dump", image, 50},
        {"memscribe-lint", script, 17},
    };
    for (const Case& reader : cases) {
        SCOPED_TRACE(reader.program);
        const WorkDirectory work;
        write_file(work.path() / "input", reader.input);
        ProgramRun from_file = memscribe_run(work.path(), {"-"});
        from_file.program = program_path(reader.program);
        from_file.standard_input_file = work.path() / "input";
        const ProgramResult expected = run_program(from_file);
        ProgramRun from_pipe = from_file;
        from_pipe.standard_input_file.clear();
        from_pipe.standard_input_parts = {reader.input.substr(0, reader.cut),
                                          reader.input.substr(reader.cut)};

        const ProgramResult result = run_program(from_pipe);

        EXPECT_EQ(result.standard_error, expected.standard_error);
        EXPECT_EQ(result.standard_output, expected.standard_output);
        EXPECT_EQ(result.exit_status, expected.exit_status);
        EXPECT_NE(expected.standard_output, "");
    }
}

}  // namespace
}  // namespace memscribe::testing
