// Runs whose outcome is a property of a Windows host: its text mode, its
// file names that ignore case and its mandatory locks.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

// A writer's lock on an image, held as another run of the converter would
// hold it. The converter locks one byte far beyond any data; this lock covers
// every byte from the 4 GiB mark on, and none of the data, which the test and
// the run can therefore still read and write.
class ImageWriteLock {
public:
    explicit ImageWriteLock(const std::filesystem::path& image)
        : holder_(CreateFileW(image.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        from_4_gib_.OffsetHigh = 1;
        held_ = holder_ != INVALID_HANDLE_VALUE &&
                LockFileEx(holder_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                           0x3FFFFFFF, &from_4_gib_);
    }
    ImageWriteLock(const ImageWriteLock&) = delete;
    ImageWriteLock& operator=(const ImageWriteLock&) = delete;
    ~ImageWriteLock() { release(); }

    bool held() const { return held_; }
    void release() {
        if (held_) {
            UnlockFileEx(holder_, 0, MAXDWORD, 0x3FFFFFFF, &from_4_gib_);
            held_ = false;
        }
        if (holder_ != INVALID_HANDLE_VALUE) {
            CloseHandle(holder_);
            holder_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE holder_;
    OVERLAPPED from_4_gib_{};
    bool held_ = false;
};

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

TEST(WindowsHost, RunWaitsWhileAnotherHoldsTheImageThenWritesItsWholeImage) {
    const WorkDirectory work;
    const std::filesystem::path image_path = work.path() / "run.mem";
    const std::filesystem::path console_path = work.path() / "console.txt";
    write_file(work.path() / "run.stm", "ral 0x10\n");
    const std::string image_before = with_host_line_ends("0000000000000000000000000111000000000111\n");
    write_file(image_path, image_before);
    write_file(console_path, "");
    ImageWriteLock holder(image_path);
    ASSERT_TRUE(holder.held());

    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.console = ConsoleSink::appended_to_file;
    run.console_file = console_path;
    bool waited = false;
    run.while_running = [&](const std::function<bool()>& has_exited) {
        waited = waits_without_touching_the_image(has_exited, console_path,
                                                  with_host_line_ends(banner("run.stm", "run.mem")),
                                                  image_path, image_before);
        holder.release();
    };
    const ProgramResult result = run_program(run);

    const std::string ral_word = "0000000000000000000000000001000000000010\n";
    const std::string end_word = "0000000000000000000000000000000000000000\n";
    EXPECT_TRUE(waited);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(console_path), with_host_line_ends(banner("run.stm", "run.mem") + "ral 0x10\n" +
                                                           ral_word + "'End of File'\n" + end_word));
    EXPECT_EQ(read_file(image_path), with_host_line_ends(ral_word + end_word));
}

TEST(WindowsHost, CheckWaitsWhileAnotherWritesTheImageThenFindsItWhole) {
    const WorkDirectory work;
    const std::filesystem::path image_path = work.path() / "run.mem";
    const std::filesystem::path error_path = work.path() / "error.txt";
    // Half written: a command word without its data word, and no end word.
    const std::string image_before = with_host_line_ends("0000000000000000000000000001000000000001\n");
    write_file(image_path, image_before);
    ImageWriteLock holder(image_path);
    ASSERT_TRUE(holder.held());

    ProgramRun run = companion_run("memscribe-dump", work.path(), {"--check", "run.mem"});
    run.error_file = error_path;
    const std::string waiting =
        with_host_line_ends("memscribe-dump: waiting for the program writing 'run.mem' to finish\n");
    bool waited = false;
    run.while_running = [&](const std::function<bool()>& has_exited) {
        waited = waits_without_touching_the_image(has_exited, error_path, waiting, image_path, image_before);
        write_file(image_path, with_host_line_ends("0000000000000000000000000001000000000010\n"
                                                   "0000000000000000000000000000000000000000\n"));
        holder.release();
    };
    const ProgramResult result = run_program(run);

    EXPECT_TRUE(waited);
    EXPECT_EQ(result.standard_error, waiting);
    EXPECT_EQ(result.exit_status, 0);
}

}  // namespace
}  // namespace memscribe::testing
