// Failures that need the host's help to set up: file modes that refuse
// access, a disk that fills up part way, closed standard streams. POSIX only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/address_space.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

TEST(InjectedFailure, FileModesThatRefuseAccessStopTheRunAndKeepTheFiles) {
    struct Case {
        const char* name;
        fs::perms script_mode;
        bool image_exists;
        std::string message;
    };
    constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"read-only existing image", read_only, true, "Can't open output file 'run.mem' ! -- Aborting...\n"},
        {"unreadable script", fs::perms::none, false, "Can't open input file 'run.stm' ! -- Aborting...\n"},
    };
    const std::string script = "wal 0x10 0xA5\n";
    const std::string old_image = "0000000000000000000000000000000000000001\n";

    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        const WorkDirectory work;
        write_file(work.path() / "run.stm", script);
        fs::permissions(work.path() / "run.stm", refused.script_mode);
        if (refused.image_exists) {
            write_file(work.path() / "run.mem", old_image);
            fs::permissions(work.path() / "run.mem", read_only);
        }

        ProgramRun run = memscribe_run(work.path(), {"run.stm"});
        run.honour_file_modes = true;
        const ProgramResult result = run_program(run);

        EXPECT_EQ(result.standard_output, banner("run.stm", "run.mem") + refused.message);
        EXPECT_EQ(result.standard_error, "");
        EXPECT_EQ(result.exit_status, host_exit_status(-1));
        EXPECT_EQ(read_file(work.path() / "run.stm"), script);
        if (refused.image_exists) {
            EXPECT_EQ(read_file(work.path() / "run.mem"), old_image);
        } else {
            EXPECT_FALSE(fs::exists(work.path() / "run.mem"));
        }
    }
}

TEST(InjectedFailure, DiskFullPartWayKeepsTheWordsWrittenAndNoEndWord) {
    // Room for the two words of the wal line, not for the word of ral. The
    // console is a pipe, which the limit does not reach; its lines are
    // checked against a full device elsewhere.
    const WorkDirectory work;
    write_file(work.path() / "run.stm", "wal 0x10 0xA5\nral 0x10\n");
    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.console = ConsoleSink::closed_early;
    run.file_size_limit = std::uintmax_t{2} * 41;

    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, host_exit_status(-1));
    EXPECT_EQ(read_file(work.path() / "run.mem"), word_line(0x1001) + word_line(0xA50F));
}

TEST(InjectedFailure, ClosedStandardStreamsKeepConsoleLinesOutOfTheImage) {
    // The script and the image are opened on descriptors 0 and 1, which the
    // console writes to; the banner fails there first, and once failed the
    // console writes nothing more, so no line of it lands in the image.
    const WorkDirectory work;
    write_file(work.path() / "run.stm", "wal 0x10 0xA5\nral 0x10\n");
    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.standard_streams_closed = true;

    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(work.path() / "run.mem"),
              word_line(0x1001) + word_line(0xA50F) + word_line(0x1002) + word_line(0));
}

TEST(InjectedFailure, ReadErrorGivesItsMessageAConsoleLineOfItsOwn) {
    // The converter reads through a buffer of 64 KiB, each read filling it
    // up behind the bytes it keeps. Each case fails the one read that asks
    // for its count: the read behind the 100 bytes that follow a long line's
    // first full buffer, or the read behind the 4 bytes that follow the
    // whole lines of the first buffer.
    constexpr std::size_t buffer_size = std::size_t{64} * 1024;
    struct Case {
        const char* name;
        std::string script;
        std::size_t failing_read_size;
        std::string console_before_message;
    };
    // A line longer than the buffer: the part echoed before the failure is
    // ended, so that the message stands alone.
    const std::string long_line_part(buffer_size, 'x');
    // Whole lines in the first buffer, and 4 bytes of the next.
    std::string whole_lines;
    std::string whole_lines_echoed;
    while (whole_lines.size() + 6 <= buffer_size) {
        whole_lines += "ral 1\n";
        whole_lines_echoed += "ral 1\n" + word_line(0x102);
    }
    const Case cases[] = {
        {"inside a line longer than the buffer", long_line_part + std::string(100, 'x'), buffer_size - 100,
         long_line_part + "\n"},
        {"after whole lines", whole_lines + "ral 1\n", buffer_size - 4, whole_lines_echoed},
    };
    for (const Case& failed : cases) {
        SCOPED_TRACE(failed.name);
        const WorkDirectory work;
        write_file(work.path() / "run.stm", failed.script);
        ProgramRun run = memscribe_run(work.path(), {"run.stm"});
        run.failing_read_size = failed.failing_read_size;

        const ProgramResult result = run_program(run);

        EXPECT_TRUE(result.standard_output == banner("run.stm", "run.mem") + failed.console_before_message +
                                                  "Can't read input file 'run.stm' ! -- Aborting...\n");
        EXPECT_EQ(result.standard_error, "");
        EXPECT_EQ(result.exit_status, host_exit_status(-1));
    }
}

TEST(InjectedFailure, LineFarLongerThanTheAddressSpaceIsConvertedInFlatMemory) {
    if (address_space_is_reserved) {
        GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
    }
    // 96 MiB of "wal 1 " on one line, under a 32 MiB address space: the line
    // can only be read, echoed and scanned in parts.
    const std::string piece = "wal 1 ";
    const std::size_t repeats = std::size_t{96} * 1024 * 1024 / piece.size();
    std::string line;
    line.reserve(piece.size() * repeats + 1);
    for (std::size_t i = 0; i < repeats; ++i) {
        line += piece;
    }
    line += '\n';
    const WorkDirectory work;
    write_file(work.path() / "long.stm", line);
    ProgramRun run = memscribe_run(work.path(), {"long.stm"});
    run.address_space_limit = std::uintmax_t{32} * 1024 * 1024;

    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    // "wal" then arguments 1, 0 (the piece "wal") and 1: operand 1, data 0, strobe 1.
    const std::string words = word_line(0x101) + word_line(0x01) + word_line(0);
    EXPECT_EQ(read_file(work.path() / "long.mem"), words);
    EXPECT_EQ(result.standard_output, banner("long.stm", "long.mem") + line + word_line(0x101) +
                                          word_line(0x01) + "'End of File'\n" + word_line(0));
}

}  // namespace
}  // namespace memscribe::testing
