// One image, one writer: a run holds a lock on its image from before it
// empties it to the end, so that two runs on one image (a.stm and a.txt, made
// side by side) write one after the other. POSIX: the lock is flock's.

#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::string script = "wal 0x10 0xA5\nral 0x10\n";
const std::string transcript = "wal 0x10 0xA5\n" + word_line(0x1001) + word_line(0xA50F) + "ral 0x10\n" +
                               word_line(0x1002) + "'End of File'\n" + word_line(0);
const std::string image = word_line(0x1001) + word_line(0xA50F) + word_line(0x1002) + word_line(0);

TEST(ImageLock, RunWaitsWhileAnotherHoldsTheImageThenWritesItsWholeImage) {
    const WorkDirectory work;
    const std::filesystem::path image_path = work.path() / "run.mem";
    const std::filesystem::path console_path = work.path() / "console.txt";
    write_file(work.path() / "run.stm", script);
    // Another run's image, part written.
    const std::string image_before = word_line(0x7007) + word_line(0x6006);
    write_file(image_path, image_before);
    write_file(console_path, "");
    const int holder = ::open(image_path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ProgramRun run = memscribe_run(work.path(), {"run.stm"});
    run.console = ConsoleSink::appended_to_file;
    run.console_file = console_path;
    bool waited = false;
    run.while_running = [&](const std::function<bool()>& has_exited) {
        waited = waits_without_touching_the_image(has_exited, console_path, banner("run.stm", "run.mem"),
                                                  image_path, image_before);
        ::close(holder);
    };
    const ProgramResult result = run_program(run);

    EXPECT_TRUE(waited);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(read_file(console_path), banner("run.stm", "run.mem") + transcript);
    EXPECT_EQ(read_file(image_path), image);
}

TEST(ImageLock, ImageOnTheNullDeviceIsWrittenThereAndNotEmptied) {
    // Emptied only when it is a regular file, as opening with truncation
    // would leave a device alone: the null device takes the image.
    const WorkDirectory work;
    write_file(work.path() / "run.stm", script);
    std::filesystem::create_symlink("/dev/null", work.path() / "run.mem");

    const ProgramResult result = run_memscribe(work.path(), {"run.stm"});

    EXPECT_EQ(result.standard_output, banner("run.stm", "run.mem") + transcript);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, 0);
}

}  // namespace
}  // namespace memscribe::testing
