#include "app/fd_buffer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "image/write_line.hpp"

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

TEST(FdBuffer, LinesAndSingleBytesReachTheDescriptorInOrder) {
    Pipe pipe;
    FdBuffer buffer(pipe.writer());
    std::ostream stream(&buffer);

    EXPECT_TRUE(write_line(stream, "wal 0x10 0xA5\n"));
    stream.put('x').put('\n');
    stream << "tail" << std::flush;
    EXPECT_TRUE(stream.good());
    pipe.close_end(1);
    EXPECT_EQ(pipe.drained(), "wal 0x10 0xA5\nx\ntail");
}

TEST(FdBuffer, RefusedWritesMakeTheStreamBadWithoutEndingTheProcess) {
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
        FdBuffer buffer(refused.descriptor);
        std::ostream stream(&buffer);
        EXPECT_FALSE(write_line(stream, "0000000000000000000000000000000000000001\n"));
        EXPECT_TRUE(stream.bad());

        std::ostream single(&buffer);
        single.put('x');
        EXPECT_TRUE(single.bad());
    }
    if (full_device >= 0) {
        ::close(full_device);
    }
    std::signal(SIGPIPE, old_handler);
}

}  // namespace
}  // namespace memscribe
