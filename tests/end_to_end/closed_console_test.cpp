#include <gtest/gtest.h>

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

}  // namespace
}  // namespace memscribe::testing
