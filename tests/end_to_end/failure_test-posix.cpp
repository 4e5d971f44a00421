// Runs whose failure needs a file system set-up that plain files cannot
// express and that only a POSIX host offers: links, devices that fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::string script = "wal 0x10 0xA5\nral 0x10\n";
const std::string aborted = "' ! -- Aborting...\n";

class FailedRun : public ::testing::Test {
protected:
    std::filesystem::path in_work(const std::string& name) const { return work_.path() / name; }

    ProgramResult run(const std::string& input_name) const {
        ProgramResult result = run_memscribe(work_.path(), {input_name});
        EXPECT_EQ(result.standard_error, "");
        return result;
    }

    WorkDirectory work_;
};

TEST_F(FailedRun, LinkToTheScriptAsOutputIsRefusedAndTheScriptKept) {
    write_file(in_work("run.stm"), script);
    std::filesystem::create_symlink("run.stm", in_work("soft.mem"));
    std::filesystem::create_hard_link(in_work("run.stm"), in_work("hard.mem"));

    for (const std::string name : {"soft", "hard"}) {
        SCOPED_TRACE(name);
        const ProgramResult result = run(name + ".mem");
        EXPECT_EQ(result.standard_output, banner(name + ".mem", name + ".mem") + "Output file '" + name +
                                              ".mem' is the input file ! -- Aborting...\n");
        EXPECT_EQ(result.exit_status, host_exit_status(-1));
        EXPECT_EQ(read_file(in_work("run.stm")), script);
    }
}

TEST_F(FailedRun, OutputInAMissingDirectoryCannotBeOpened) {
    write_file(in_work("run.stm"), script);
    std::filesystem::create_symlink("missing/run.mem", in_work("run.mem"));

    const ProgramResult result = run("run.stm");

    EXPECT_EQ(result.standard_output,
              banner("run.stm", "run.mem") + "Can't open output file 'run.mem" + aborted);
    EXPECT_EQ(result.exit_status, host_exit_status(-1));
    EXPECT_FALSE(std::filesystem::exists(in_work("missing")));
}

TEST_F(FailedRun, FullDeviceStopsAtTheFirstWordThatDoesNotFit) {
    struct Case {
        std::string script;
        std::string console_before_message;
    };
    // The failed word never reaches the console: the message takes its place.
    // With no command the first word to fail is the end word.
    const Case cases[] = {
        {script, "wal 0x10 0xA5\n"},
        {"", "'End of File'\n"},
    };
    std::filesystem::create_symlink("/dev/full", in_work("run.mem"));

    for (const Case& full : cases) {
        SCOPED_TRACE(full.console_before_message);
        write_file(in_work("run.stm"), full.script);

        const ProgramResult result = run("run.stm");

        EXPECT_EQ(result.standard_output, banner("run.stm", "run.mem") + full.console_before_message +
                                              "Can't write output file 'run.mem" + aborted);
        EXPECT_EQ(result.exit_status, host_exit_status(-1));
    }
}

TEST_F(FailedRun, ScriptThatFailsToReadIsReported) {
    // Reading a process's own memory at offset 0 fails; opening it does not.
    std::filesystem::create_symlink("/proc/self/mem", in_work("run.stm"));

    const ProgramResult result = run("run.stm");

    EXPECT_EQ(result.standard_output,
              banner("run.stm", "run.mem") + "Can't read input file 'run.stm" + aborted);
    EXPECT_EQ(result.exit_status, host_exit_status(-1));
    // No end word: a reader can tell the image is incomplete.
    EXPECT_EQ(read_file(in_work("run.mem")), "");
}

}  // namespace
}  // namespace memscribe::testing
