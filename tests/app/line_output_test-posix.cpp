#include "app/run_conversion.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace memscribe {
namespace {

// Both ends of a pipe, closed at the end of the test unless closed before.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends.data()), 0); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        close_end(0);
        close_end(1);
    }
    void close_end(int end) {
        if (ends[end] >= 0) {
            ::close(ends[end]);
            ends[end] = -1;
        }
    }
    int reader() const { return ends[0]; }
    int writer() const { return ends[1]; }
    // Everything written so far; the write end must be closed first.
    std::string drained() const {
        std::string text;
        std::array<char, 256> chunk{};
        for (ssize_t got = 0; (got = ::read(reader(), chunk.data(), chunk.size())) > 0;) {
            text.append(chunk.data(), static_cast<std::size_t>(got));
        }
        return text;
    }

    std::array<int, 2> ends{-1, -1};
};

TEST(LineOutput, LinesReachTheDescriptorWholeAndInOrder) {
    Pipe pipe;
    LineOutput output(pipe.writer());
    EXPECT_TRUE(output.write("wal 0x10 0xA5\n"));
    EXPECT_TRUE(output.write("0000000000000000000000000001000000000001\n"));
    pipe.close_end(1);
    EXPECT_EQ(pipe.drained(), "wal 0x10 0xA5\n0000000000000000000000000001000000000001\n");
}

TEST(LineOutput, LineLongerThanThePipeArrivesWhole) {
    // The system takes a long line in parts; none of it may be lost.
    Pipe pipe;
    std::string received;
    std::thread reader([&] { received = pipe.drained(); });
    const std::string line = std::string(std::size_t{1} << 20, 'x') + "\n";
    EXPECT_TRUE(LineOutput(pipe.writer()).write(line));
    pipe.close_end(1);
    reader.join();
    EXPECT_EQ(received, line);
}

TEST(LineOutput, RefusedWritesFailThatLineAndEveryLaterOne) {
    // A pipe whose reader is gone would raise SIGPIPE; the program ignores it.
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
    Pipe readerless;
    readerless.close_end(0);
    const int full_device = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    // Closed last, so that no descriptor opened here takes its number.
    Pipe closed;
    const int closed_descriptor = closed.writer();
    closed.close_end(1);

    struct Case {
        const char* name;
        int descriptor;
    };
    const Case cases[] = {
        {"pipe without a reader", readerless.writer()},
        {"closed descriptor", closed_descriptor},
        {"invalid descriptor", -1},
        {"full device", full_device},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        LineOutput output(refused.descriptor);
        EXPECT_FALSE(output.write("0000000000000000000000000000000000000001\n"));
        EXPECT_FALSE(output.write("\n"));
    }
    if (full_device >= 0) {
        ::close(full_device);
    }
    std::signal(SIGPIPE, old_handler);
}

TEST(LineOutput, AfterAFailureNothingMoreIsWritten) {
    // The image must not gain lines behind one that is missing.
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
    Pipe broken;
    broken.close_end(0);
    LineOutput output(broken.writer());
    EXPECT_FALSE(output.write("lost\n"));
    // The descriptor now leads somewhere that would take the line.
    Pipe working;
    ASSERT_EQ(::dup2(working.writer(), broken.writer()), broken.writer());
    EXPECT_FALSE(output.write("after\n"));
    working.close_end(1);
    broken.close_end(1);
    EXPECT_EQ(working.drained(), "");
    std::signal(SIGPIPE, old_handler);
}

}  // namespace
}  // namespace memscribe
