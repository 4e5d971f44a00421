// One image, one writer: a run holds a lock on its image from before it
// empties it to the end, so that two runs on one image (a.stm and a.txt, made
// side by side) write one after the other. memscribe-dump --check reads under
// a shared lock, so that it never finds an image being written broken; its
// listing takes none. POSIX: the locks are flock's.

#include <sys/file.h>
#include <sys/stat.h>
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

std::string waiting_message(const std::string& image_name) {
    return "memscribe-dump: waiting for the program writing '" + image_name + "' to finish\n";
}

TEST(ImageLock, CheckWaitsWhileAnotherWritesTheImageThenFindsItWhole) {
    const WorkDirectory work;
    const std::filesystem::path image_path = work.path() / "run.mem";
    const std::filesystem::path error_path = work.path() / "error.txt";
    // Half written: a command word without its data word, and no end word.
    const std::string image_before = word_line(0x1001);
    write_file(image_path, image_before);
    const int holder = ::open(image_path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ProgramRun run = companion_run("memscribe-dump", work.path(), {"--check", "run.mem"});
    run.error_file = error_path;
    bool waited = false;
    run.while_running = [&](const std::function<bool()>& has_exited) {
        waited = waits_without_touching_the_image(has_exited, error_path, waiting_message("run.mem"),
                                                  image_path, image_before);
        write_file(image_path, image);
        ::close(holder);
    };
    const ProgramResult result = run_program(run);

    EXPECT_TRUE(waited);
    EXPECT_EQ(result.standard_error, waiting_message("run.mem"));
    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.exit_status, 0);
}

TEST(ImageLock, ChecksReadAtOnceBesideAnotherReader) {
    // Another reader's shared lock keeps out only a writer: a check beside
    // it, and a second check beside both, read at once and say nothing.
    const WorkDirectory work;
    write_file(work.path() / "run.mem", image);
    const int reader = ::open((work.path() / "run.mem").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);

    ProgramRun first = companion_run("memscribe-dump", work.path(), {"--check", "run.mem"});
    ProgramResult second;
    first.while_running = [&](const std::function<bool()>&) {
        second = run_program(companion_run("memscribe-dump", work.path(), {"--check", "run.mem"}));
    };
    const ProgramResult result = run_program(first);
    ::close(reader);

    for (const ProgramResult& check : {result, second}) {
        EXPECT_EQ(check.standard_error, "");
        EXPECT_EQ(check.exit_status, 0);
    }
}

TEST(ImageLock, ListingHeldUpByItsReaderDoesNotHoldUpAConversionOfItsImage) {
    const WorkDirectory work;
    const std::filesystem::path image_path = work.path() / "run.mem";
    const std::filesystem::path listing_path = work.path() / "listing";
    write_file(work.path() / "run.stm", script);
    // A listing far larger than a pipe holds, so that the listing waits for
    // its reader long before its end.
    std::string big_image;
    for (int word = 0; word < 100000; ++word) {
        big_image += word_line(0x1002);
    }
    write_file(image_path, big_image + word_line(0));
    ASSERT_EQ(::mkfifo(listing_path.c_str(), 0600), 0);
    // Opened before the run, whose open for writing would wait for a reader.
    const int listing = ::open(listing_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(listing, 0);

    ProgramRun run = companion_run("memscribe-dump", work.path(), {"run.mem"});
    run.console = ConsoleSink::appended_to_file;
    run.console_file = listing_path;
    std::string first_part;
    bool unlocked = false;
    bool held_up = false;
    ProgramResult conversion;
    run.while_running = [&](const std::function<bool()>& has_exited) {
        // The listing's first lines show that it has the image open; then
        // nothing more is read until the conversion is done.
        ::fcntl(listing, F_SETFL, ::fcntl(listing, F_GETFL) & ~O_NONBLOCK);
        char bytes[4096];
        const ssize_t got = ::read(listing, bytes, sizeof bytes);
        first_part.assign(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
        // Asked without waiting first, so that a listing holding a lock
        // fails the test rather than leave it waiting.
        const int probe = ::open(image_path.c_str(), O_RDONLY | O_CLOEXEC);
        unlocked = ::flock(probe, LOCK_EX | LOCK_NB) == 0;
        ::close(probe);
        if (unlocked) {
            conversion = run_memscribe(work.path(), {"run.stm"});
        }
        held_up = !has_exited();
        ::close(listing);
    };
    const ProgramResult result = run_program(run);

    EXPECT_EQ(first_part.substr(0, first_part.find("  ral")), "     0  0x0000001002");
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(held_up);
    EXPECT_EQ(conversion.exit_status, 0);
    EXPECT_EQ(read_file(image_path), image);
    // Its reader gone, the listing stops at its next write. What it read
    // before that may be the image cut by the conversion, with findings on
    // standard error, as for any listing of an image being written.
    EXPECT_EQ(result.exit_status, 2);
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
