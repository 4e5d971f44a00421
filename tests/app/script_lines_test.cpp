#include "app/script_lines.hpp"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/printable.hpp"

namespace memscribe {
namespace {

using memscribe::testing::printable;

// A device that hands its text over in reads of `chunk` bytes, as a file
// does, and then either ends or fails the way a read error does.
class ChunkedBuf : public std::streambuf {
public:
    ChunkedBuf(std::string text, std::size_t chunk, bool fails_at_end)
        : text_(std::move(text)), chunk_(chunk), fails_at_end_(fails_at_end) {}

protected:
    int_type underflow() override {
        if (next_ == text_.size()) {
            if (fails_at_end_) {
                throw std::runtime_error("read error");
            }
            return traits_type::eof();
        }
        char* const start = text_.data() + next_;
        next_ = std::min(text_.size(), next_ + chunk_);
        setg(start, start, text_.data() + next_);
        return traits_type::to_int_type(*start);
    }

private:
    std::string text_;
    std::size_t chunk_;
    bool fails_at_end_;
    std::size_t next_ = 0;
};

struct Read {
    std::vector<std::string> lines;
    bool bad = false;
};

// The lines as a loop over std::getline reads them, each given its line feed
// back: the reader must hand out exactly these, and fail where it fails.
Read getline_lines(const std::string& text, std::size_t chunk, bool fails) {
    ChunkedBuf device(text, chunk, fails);
    std::istream stream(&device);
    Read read;
    for (std::string line; std::getline(stream, line);) {
        read.lines.push_back(line + '\n');
    }
    read.bad = stream.bad();
    return read;
}

Read reader_lines(const std::string& text, std::size_t chunk, bool fails) {
    ChunkedBuf device(text, chunk, fails);
    std::istream stream(&device);
    ScriptLines reader(stream);
    Read read;
    for (std::string_view line; reader.next(line);) {
        read.lines.emplace_back(line);
    }
    read.bad = stream.bad();
    return read;
}

// Every text is read in small, block-sized and larger pieces, ending cleanly
// and with a read error.
void expect_same_lines(const std::string& text) {
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{65536}, std::size_t{1} << 20}) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(printable(text.substr(0, 40)) + " (" + std::to_string(text.size()) +
                         " bytes, read " + std::to_string(chunk) +
                         (fails ? " at a time, failing)" : " at a time)"));
            const Read expected = getline_lines(text, chunk, fails);
            const Read got = reader_lines(text, chunk, fails);
            EXPECT_EQ(got.lines, expected.lines);
            EXPECT_EQ(got.bad, expected.bad);
        }
    }
}

TEST(ScriptLines, MatchesGetlineOnShortScripts) {
    const std::vector<std::string> texts = {
        "",
        "\n",
        "\n\n",
        "wal 1 2",
        "wal 1 2\n",
        "wal 1 2\nral 1",
        "a\n\nb\n",
        "crlf\r\nends\r\n",
        "lone\rcr\n\r",
        std::string("nul\0inside\n\0\n", 13),
        "  \t\n; comment only",
    };
    for (const std::string& text : texts) {
        expect_same_lines(text);
    }
}

TEST(ScriptLines, MatchesGetlineAcrossBlockBoundaries) {
    // Lines around the reader's block size (64 KiB) and well beyond it, with
    // and without a line feed at the end, so that a line is split by a block
    // end at every kind of position and the block has to grow.
    for (const std::size_t length : {65534u, 65535u, 65536u, 65537u, 131073u, 300000u}) {
        const std::string long_line(length, 'x');
        expect_same_lines(long_line);
        expect_same_lines(long_line + "\n");
        expect_same_lines("wal 1\n" + long_line + "\nral 2\n");
        expect_same_lines(long_line + "\n" + long_line);
    }
    // Many short lines of varying length: block ends fall at every offset.
    std::string many;
    for (int i = 0; i < 60000; ++i) {
        many += std::string(static_cast<std::size_t>(i % 23), static_cast<char>('a' + i % 26)) + "\n";
    }
    expect_same_lines(many);
    expect_same_lines(many + "tail without line feed");
}

TEST(ScriptLines, ReadFailureDropsOnlyTheLineItCutsShort) {
    const Read read = reader_lines("wal 1 2\nral 3\npartial", 4, true);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"wal 1 2\n", "ral 3\n"}));
    EXPECT_TRUE(read.bad);
}

}  // namespace
}  // namespace memscribe
