// Runs whose outcome is a property of a Windows host: its text mode and its
// file names that ignore case.

#include <gtest/gtest.h>

#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

TEST(WindowsHost, ImageNameThatDiffersFromTheScriptOnlyInCaseIsRefusedAndTheScriptKept) {
    const WorkDirectory work;
    const std::string script = "wal 0x10 0xA5\n";
    write_file(work.path() / "Run.MEM", script);

    // "Run.MEM" derives "Run.mem": another name, but the same file here.
    const ProgramResult result = run_memscribe(work.path(), {"Run.MEM"});

    EXPECT_EQ(result.standard_output,
              with_host_line_ends(banner("Run.MEM", "Run.mem") +
                                  "Output file 'Run.mem' is the input file ! -- Aborting...\n"));
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, host_exit_status(-1));
    EXPECT_EQ(read_file_tree(work.path()), (FileTree{{"Run.MEM", script}}));
}

TEST(WindowsHost, CtrlZEndsTheScript) {
    const WorkDirectory work;
    // Text mode takes the Ctrl-Z byte for the end of the file: nothing after
    // it is read, not even the rest of its line.
    write_file(work.path() / "run.stm", "wal 0x10 0xA5\nral 0x10\x1A slp 1\nwfi 2\n");

    const ProgramResult result = run_memscribe(work.path(), {"run.stm"});

    const std::string words =
        "0000000000000000000000000001000000000001\n"
        "0000000000000000000000001010010100001111\n";
    const std::string ral_word = "0000000000000000000000000001000000000010\n";
    const std::string end = "'End of File'\n0000000000000000000000000000000000000000\n";
    EXPECT_EQ(result.standard_output, with_host_line_ends(banner("run.stm", "run.mem") + "wal 0x10 0xA5\n" +
                                                          words + "ral 0x10\n" + ral_word + end));
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(work.path() / "run.mem"),
              with_host_line_ends(words + ral_word + "0000000000000000000000000000000000000000\n"));
}

}  // namespace
}  // namespace memscribe::testing
