// The lint refuses a script that is its own image as the converter does,
// asking before it opens it: a pipe is then never opened, which would wait
// for a writer for ever.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

// Opens the pipe's other end if the run is still going after a minute, so
// that a lint waiting on it ends, and the test with it; says whether it had
// to. No time is asserted: a minute is far beyond any run.
class PipeWatchdog {
public:
    explicit PipeWatchdog(fs::path pipe) : pipe_(std::move(pipe)), thread_([this] { watch(); }) {}
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;
    ~PipeWatchdog() { stop(); }

    // Whether the run was still waiting on the pipe.
    bool stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
        return released_;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::minutes(1), [this] { return done_; })) {
            return;
        }
        // Without blocking: it succeeds only while a reader is waiting.
        const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            released_ = true;
            ::close(writer);
        }
    }

    fs::path pipe_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;
};

TEST(LintOwnImage, IsRefusedWithoutOpeningTheScriptWhateverItsType) {
    struct Case {
        const char* name;
        bool pipe;
    };
    const Case cases[] = {{"a pipe", true}, {"a regular file", false}};
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        const WorkDirectory work;
        const fs::path image = work.path() / "p.mem";
        if (given.pipe) {
            ASSERT_EQ(::mkfifo(image.c_str(), 0600), 0);
        } else {
            // Lines the lint would have findings for, were it read.
            write_file(image, "Wal 1\nslp 0x1_0\n");
        }
        fs::create_symlink("p.mem", work.path() / "p.stm");

        ProgramRun run = memscribe_run(work.path(), {"--format=gcc", "p.stm"});
        run.program = program_path("memscribe-lint");
        PipeWatchdog watchdog(image);
        const ProgramResult result = run_program(run);
        EXPECT_FALSE(watchdog.stop()) << "the lint opened the pipe and waited for a writer";

        EXPECT_EQ(
            result.standard_output,
            "p.stm:1:1: error: image is script: the image 'p.mem' would be the script itself, which the "
            "converter refuses [image-is-script]\n");
        EXPECT_EQ(result.exit_status, 1);
    }
}

}  // namespace
}  // namespace memscribe::testing
