// A read that fails inside a line: the lines before it are handed over, the
// line it cuts short is not, and the walk says the read failed. The file is
// the test's own memory, read through /proc/self/mem up to a page that is
// not mapped: the read there fails where a disk would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "io/block_reader.hpp"
#include "io/line_reader.hpp"

namespace memscribe {
namespace {

struct Recorded {
    static const char* scan(const char* from, const char* end) {
        return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end + 1 - from)));
    }
    void take_part(std::string_view part) { parts += part.size(); }
    bool end_line(std::string_view rest, bool /*line_feed*/) {
        lines.emplace_back(rest);
        return true;
    }
    std::size_t parts = 0;
    std::vector<std::string> lines;
};

TEST(ReadLines, AReadThatFailsMidLineEndsTheWalk) {
    // Memory that reads as "first\n" and a line longer than the buffer, with
    // an unmapped page behind it.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t readable = (BlockReader::default_capacity / page + 2) * page;
    void* const mapped =
        mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char* const bytes = static_cast<char*>(mapped);
    ASSERT_EQ(munmap(bytes + readable, page), 0);
    std::memset(bytes, 'x', readable);
    const std::string_view first = "first\n";
    first.copy(bytes, first.size());

    const int memory = open("/proc/self/mem", O_RDONLY);
    if (memory < 0) {
        munmap(bytes, readable);
        GTEST_SKIP() << "this host has no /proc/self/mem";
    }
    ASSERT_EQ(lseek(memory, static_cast<off_t>(reinterpret_cast<std::uintptr_t>(bytes)), SEEK_SET),
              static_cast<off_t>(reinterpret_cast<std::uintptr_t>(bytes)));

    BlockReader reader(memory);
    Recorded recorded;
    EXPECT_EQ(read_lines(reader, recorded), LinesRead::read_failed);
    EXPECT_EQ(recorded.lines, std::vector<std::string>{"first"});
    EXPECT_EQ(recorded.parts, BlockReader::default_capacity);

    close(memory);
    munmap(bytes, readable);
}

}  // namespace
}  // namespace memscribe
