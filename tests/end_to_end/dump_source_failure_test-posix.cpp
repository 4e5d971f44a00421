// memscribe-dump beside a script that the host makes hard to read: a read
// that fails part way, a line far longer than the address space, and a
// listing far larger than it. POSIX only, as the failures need the host's
// help to set up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/address_space.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

TEST(DumpSourceFailure, AScriptThatFailsToReadPartWayIsReportedWithoutAVerdictOnTheImage) {
    // Whole lines of 6 bytes fill the first 64 KiB but 4 bytes, so the
    // script's second read asks for the buffer less 4; the image's lines of
    // 41 bytes leave 18, so none of its reads asks for that.
    constexpr std::size_t buffer_size = std::size_t{64} * 1024;
    std::string script;
    while (script.size() + 6 <= buffer_size) {
        script += "ral 1\n";
    }
    script += "ral 1\nral 2\n";
    const WorkDirectory work;
    write_file(work.path() / "run.stm", script);
    ASSERT_EQ(run_memscribe(work.path(), {"run.stm"}).exit_status, 0);

    ProgramRun run = companion_run("memscribe-dump", work.path(), {"--check", "--source=run.stm", "run.mem"});
    run.failing_read_size = buffer_size - 4;
    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.standard_error, "memscribe-dump: cannot read 'run.stm': Input/output error\n");
}

TEST(DumpSourceFailure, AScriptLineFarLongerThanTheAddressSpaceIsReadInFlatMemory) {
    if (address_space_is_reserved) {
        GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
    }
    // 96 MiB on one line, under a 32 MiB address space.
    const std::string comment(std::size_t{96} * 1024 * 1024, 'c');
    const WorkDirectory work;
    write_file(work.path() / "long.stm", "ral 7 #" + comment + "\nslp 1\n");
    ASSERT_EQ(run_memscribe(work.path(), {"long.stm"}).exit_status, 0);

    ProgramRun run =
        companion_run("memscribe-dump", work.path(), {"--source=long.stm", "--word=0", "long.mem"});
    run.address_space_limit = std::uintmax_t{32} * 1024 * 1024;
    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.standard_output,
              "     0  0x0000000702  ral   operand 0x00000007            long.stm:1  ral 7 #" +
                  std::string(53, 'c') + "...\n");
}

// The listing beside the script, as text and as JSON, and the check, of an
// image whose listing is larger than the address space the run is given:
// each goes out as it is made.
TEST(DumpSourceFailure, AListingLargerThanTheAddressSpaceIsWrittenInFlatMemory) {
    if (address_space_is_reserved) {
        GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
    }
    constexpr std::size_t commands = 250000;  // 500001 words
    std::string script;
    for (std::size_t command = 0; command < commands; ++command) {
        script += "wal " + std::to_string(command) + " 0xA5\n";
    }
    const WorkDirectory work;
    write_file(work.path() / "run.stm", script);
    ASSERT_EQ(run_memscribe(work.path(), {"run.stm"}).exit_status, 0);

    const struct {
        std::vector<std::string> arguments;
        std::size_t lines;
        std::string last_line;
    } forms[] = {
        {{"--source=run.stm", "run.mem"},
         2 * commands + 1,
         "500000  0x0000000000  end                                 run.stm:250001  (end of the script)"},
        {{"--format=json", "--source=run.stm", "run.mem"}, 2 * commands + 3, "]"},
        {{"--check", "--source=run.stm", "run.mem"}, 0, ""},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.arguments.front());
        ProgramRun run = companion_run("memscribe-dump", work.path(), form.arguments);
        run.address_space_limit = std::uintmax_t{32} * 1024 * 1024;
        const ProgramResult result = run_program(run);

        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.standard_error, "");
        const std::string& output = result.standard_output;
        EXPECT_EQ(static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')), form.lines);
        if (form.lines > 0) {
            EXPECT_GT(output.size(), run.address_space_limit);
            const std::size_t last = output.rfind('\n', output.size() - 2);
            EXPECT_EQ(output.substr(last + 1), form.last_line + "\n");
        }
    }
}

}  // namespace
}  // namespace memscribe::testing
