// The read loop's rules, over a file of each shape that matters: a line feed
// just before, at and just after the buffer's end, a long last line without a
// line feed, CR LF split across a buffer's end; through a buffer of a few
// bytes and one of the programs' size. The loop sees the file as the host's
// text mode reads it: where that joins a CR LF split across two reads into a
// line feed, the line ends without the CR.

#include "io/line_reader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "support/file_lines.hpp"
#include "support/host_text.hpp"
#include "support/printable.hpp"
#include "support/work_directory.hpp"

namespace memscribe {

namespace testing {
void PrintTo(const FileLine& line, std::ostream* out) {
    *out << printable(line.text) << (line.line_feed ? " with a line feed" : " without a line feed");
}
}  // namespace testing

namespace {

using testing::FileLine;
using testing::lines_of;

// Rebuilds each line from its parts and end, and checks what the loop
// promises of them: every part fills the buffer, and a line feed follows
// each line's rest in memory.
class RecordedLines {
public:
    explicit RecordedLines(std::size_t capacity) : capacity_(capacity) {}

    static const char* scan(const char* from, const char* end) {
        return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end + 1 - from)));
    }
    void take_part(std::string_view part) {
        EXPECT_EQ(part.size(), capacity_);
        text_.append(part);
    }
    bool end_line(std::string_view rest, bool line_feed) {
        EXPECT_EQ(rest.data()[rest.size()], '\n');
        lines.push_back({text_.append(rest), line_feed});
        text_.clear();
        return lines.size() < stop_after;
    }

    std::vector<FileLine> lines;
    std::size_t stop_after = std::string::npos;

private:
    std::size_t capacity_;
    std::string text_;
};

// The lines of a file that holds `bytes`, by the rules the loop keeps.
std::vector<FileLine> lines_of_file(std::string_view bytes) {
    return lines_of(testing::as_read_in_text_mode(bytes));
}

struct Walk {
    LinesRead result;
    std::vector<FileLine> lines;
};

// How a file is walked: by read_lines, or by LineWalk a line at a time.
enum class Walker { whole, a_line_at_a_time };

Walk walk(const std::string& file, std::size_t capacity, std::size_t stop_after = std::string::npos,
          Walker walker = Walker::whole) {
    const testing::WorkDirectory work;
    const std::string path = (work.path() / "lines.txt").string();
    std::ofstream(path, std::ios::binary) << file;
    const host::Descriptor descriptor = host::open_for_reading(path);
    EXPECT_TRUE(descriptor.is_open());
    BlockReader reader(descriptor.get(), capacity);
    RecordedLines lines(capacity);
    lines.stop_after = stop_after;
    if (walker == Walker::whole) {
        const LinesRead result = read_lines(reader, lines);
        return {result, lines.lines};
    }
    LineWalk line_walk(reader);
    std::size_t steps = 0;
    LineWalk::Step step = LineWalk::Step::line;
    while (step == LineWalk::Step::line || step == LineWalk::Step::stopped) {
        step = line_walk.next(lines);
        // Each step hands over one line, or none at the end.
        EXPECT_EQ(lines.lines.size(), step == LineWalk::Step::all ? steps : ++steps);
    }
    EXPECT_EQ(line_walk.next(lines), step) << "the end is told again";
    return {step == LineWalk::Step::all ? LinesRead::all : LinesRead::read_failed, lines.lines};
}

// Files cut at every place that matters for a buffer of `capacity` bytes.
std::vector<std::string> files_for(std::size_t capacity) {
    const auto bytes = [](std::size_t count) { return std::string(count, 'x'); };
    return {
        "",
        "\n",
        "\n\n",
        "abc",
        "a\nbc",
        bytes(capacity - 1) + "\nnext\n",      // the line feed is the buffer's last byte
        bytes(capacity) + "\nnext\n",          // the line fills the buffer
        bytes(capacity + 1) + "\nnext\n",      // the line feed is one read later
        "ab\n" + bytes(capacity) + "\nnext",   // a long line that starts later
        bytes(3 * capacity + 5),               // a long last line without a line feed
        bytes(2 * capacity),                   // a last line of whole parts only
        bytes(capacity - 1) + "\r\nnext\r\n",  // CR LF split across the buffer's end
        bytes(capacity) + "\r\n",
    };
}

TEST(ReadLines, HandsOverEveryLineWholeAtEveryCut) {
    for (const std::size_t capacity :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, BlockReader::default_capacity}) {
        for (const std::string& file : files_for(capacity)) {
            SCOPED_TRACE(testing::printable(file.substr(0, 40)) + " of " + std::to_string(file.size()) +
                         " bytes through a buffer of " + std::to_string(capacity));
            const Walk walked = walk(file, capacity);
            EXPECT_EQ(walked.result, LinesRead::all);
            EXPECT_EQ(walked.lines, lines_of_file(file));
        }
    }
}

TEST(ReadLines, WalkedALineAtATimeHandsOverTheSameLines) {
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{7}, BlockReader::default_capacity}) {
        for (const std::string& file : files_for(capacity)) {
            SCOPED_TRACE(testing::printable(file.substr(0, 40)) + " of " + std::to_string(file.size()) +
                         " bytes through a buffer of " + std::to_string(capacity));
            const Walk walked = walk(file, capacity, std::string::npos, Walker::a_line_at_a_time);
            EXPECT_EQ(walked.result, LinesRead::all);
            EXPECT_EQ(walked.lines, lines_of_file(file));
        }
    }
}

TEST(ReadLines, StopsWhenTheReceiverAsks) {
    const std::size_t capacity = 4;
    const Walk walked = walk("one\ntwo\nthree\n", capacity, 2);
    EXPECT_EQ(walked.result, LinesRead::stopped);
    EXPECT_EQ(walked.lines, (std::vector<FileLine>{{"one", true}, {"two", true}}));
    EXPECT_EQ(walk("one\ntwo", capacity, 2).result, LinesRead::stopped);
}

}  // namespace
}  // namespace memscribe
