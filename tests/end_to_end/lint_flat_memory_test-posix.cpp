// memscribe-lint checks a line far longer than its address space in every
// report form: it reads, scans and reports such a line in parts, and its
// findings past the bytes it keeps still land on the right columns. POSIX
// only, as the limit needs the host's help to set.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/address_space.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

TEST(LintFlatMemory, ALineFarLongerThanTheAddressSpaceIsCheckedInEveryForm) {
    if (address_space_is_reserved) {
        GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
    }
    // 96 MiB of blanks between the command and its last arguments, under a
    // 32 MiB address space; the next line holds a slip of its own.
    const std::size_t blanks = std::size_t{96} * 1024 * 1024;
    const std::string head = "wal 0x10";
    const WorkDirectory work;
    write_file(work.path() / "long.stm", head + std::string(blanks, ' ') + "0xA5 0xF 0x7\nWal 1\n");
    const std::string surplus_column = std::to_string(head.size() + blanks + 10);

    const struct {
        const char* format;
        std::string surplus;  // the finding of the surplus `0x7` at the long line's end
        std::string slip;     // the finding of `Wal` on the line after it
    } forms[] = {
        {"text", "long.stm:1:" + surplus_column + ": warning: surplus argument", "long.stm:2:1: warning: "},
        {"gcc", "long.stm:1:" + surplus_column + ": warning: surplus argument", "long.stm:2:1: warning: "},
        {"json", "\"line\": 1, \"column\": " + surplus_column + ", ", "\"line\": 2, \"column\": 1, "},
        {"github", "::warning file=long.stm,line=1,col=" + surplus_column + ",",
         "::warning file=long.stm,line=2,col=1,"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.format);
        ProgramRun run = companion_run("memscribe-lint", work.path(),
                                       {std::string("--format=") + form.format, "long.stm"});
        run.address_space_limit = std::uintmax_t{32} * 1024 * 1024;
        const ProgramResult result = run_program(run);

        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.standard_error, "");
        const std::string& output = result.standard_output;
        EXPECT_NE(output.find(form.surplus), std::string::npos) << output.substr(0, 2000);
        EXPECT_NE(output.find(form.slip), std::string::npos) << output.substr(0, 2000);
        // The long line is quoted in part, never whole.
        EXPECT_LT(output.size(), std::size_t{4096}) << output.substr(0, 2000);
    }
}

}  // namespace
}  // namespace memscribe::testing
