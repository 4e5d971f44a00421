#include "memscribe/script/line_scan.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "support/printable.hpp"

namespace memscribe {

// Found by argument-dependent lookup, so beside the types they compare.
bool operator==(const KeywordPiece& a, const KeywordPiece& b) {
    return a.begin == b.begin && a.end == b.end && a.opcode == b.opcode;
}
bool operator==(const ArgumentPiece& a, const ArgumentPiece& b) {
    return a.begin == b.begin && a.number_end == b.number_end && a.end == b.end && a.value == b.value &&
           a.reading == b.reading && a.base == b.base;
}
namespace {

using memscribe::testing::printable;

// Everything a scan reports, in order, so that two scans can be compared.
struct Comment {
    std::uint64_t begin;
};
using Event = std::variant<KeywordPiece, ArgumentPiece, Comment>;

bool operator==(const Comment& a, const Comment& b) {
    return a.begin == b.begin;
}

class Recorder {
public:
    void keyword(const KeywordPiece& piece) { events.emplace_back(piece); }
    void argument(const ArgumentPiece& piece) { events.emplace_back(piece); }
    void comment(std::uint64_t begin) { events.emplace_back(Comment{begin}); }

    std::vector<Event> events;
};

// Scans `line` (which holds no line feed) handed over in chunks cut at
// `cuts`, as a reader with a fixed buffer hands it over: a chunk that ends
// inside the line has only the reader's sentinel line feed behind it; the
// last one has the line's own line feed, then the sentinel.
std::vector<Event> scan_in_chunks(const std::string& line, const std::vector<std::size_t>& cuts) {
    Recorder recorder;
    LineScanner scanner;
    std::size_t from = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(line.size());
    for (std::size_t index = 0; index < ends.size(); ++index) {
        const bool last = index + 1 == ends.size();
        const std::size_t to = ends[index];
        const std::string chunk = line.substr(from, to - from) + (last ? "\n\n" : "\n");
        const char* const end = chunk.data() + chunk.size() - 1;
        EXPECT_EQ(scanner.scan(chunk.data(), end, recorder), last ? end - 1 : end);
        from = to;
    }
    scanner.finish(recorder);
    return recorder.events;
}

std::vector<Event> scan_whole(const std::string& line) {
    return scan_in_chunks(line, {});
}

// The reading of `piece` as the one argument of a line.
ArgumentPiece read_piece(const std::string& piece) {
    const std::string line = "wal " + piece;
    const std::vector<Event> events = scan_whole(line);
    // A chunk that ends right behind the piece leaves it open, to be read on.
    EXPECT_EQ(scan_in_chunks(line, {line.size()}), events);
    EXPECT_EQ(events.size(), 2U);
    const ArgumentPiece* const argument =
        events.size() == 2 ? std::get_if<ArgumentPiece>(&events[1]) : nullptr;
    return argument != nullptr ? *argument : ArgumentPiece{};
}

struct ValueCase {
    std::string piece;
    std::int64_t value;
};

void expect_values(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(printable(c.piece));
        EXPECT_EQ(read_piece(c.piece).value, c.value);
    }
}

// The tables below are laid out by hand, one case to a row.
// clang-format off
TEST(LineScanNumbers, BaseFollowsPrefix) {
    expect_values({
        {"0", 0},
        {"7", 7},
        {"8", 8},
        {"42", 42},
        {"100", 100},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xaBcD", 0xABCD},
        {"0xDEADBEEF", 0xDEADBEEF},
        {"0xFFFFFFFFFF", 1099511627775},
        {"010", 8},
        {"0777", 511},
        {"0010", 8},
        {"00", 0},
    });
}

TEST(LineScanNumbers, Signs) {
    expect_values({
        {"-1", -1},
        {"+7", 7},
        {"-0", 0},
        {"+0", 0},
        {"-0x10", -16},
        {"+0X10", 16},
        {"-010", -8},
        {"+", 0},
        {"-", 0},
        {"--5", 0},
        {"+-5", 0},
        {"-+5", 0},
        {"++5", 0},
        {"5-", 5},
        {"0x-5", 0},
    });
}

TEST(LineScanNumbers, DigitsStopAtFirstByteOutsideBase) {
    expect_values({
        // An octal number ends at the first 8 or 9.
        {"08", 0},
        {"09", 0},
        {"0009", 0},
        {"0178", 15},
        // There is no binary prefix: "0b" is an octal zero ended by "b".
        {"0b101", 0},
        {"0B1", 0},
        {"0x", 0},
        {"0X", 0},
        {"-0x", 0},
        {"0xg", 0},
        {"0x1g", 1},
        {"12abc", 12},
        {"1e3", 1},
        {"1_000", 1},
        {"1.5", 1},
        {"1,000", 1},
        {"0x10#x", 16},
        {"1;c", 1},
        {"abc", 0},
        {"a1", 0},
        {"junk", 0},
        {".5", 0},
        {"\xA0" "5", 0},
        {"5\xA0", 5},
        {"\xB9", 0},
    });
}

TEST(LineScanNumbers, DigitsStopAtNul) {
    expect_values({
        {std::string("12\0" "3", 4), 12},
        {std::string("0x1\0" "f", 5), 1},
        {std::string("\0" "5", 2), 0},
        {std::string("-\0" "5", 3), 0},
        {std::string("0x\0" "1", 4), 0},
    });
}

TEST(LineScanNumbers, OverflowAtBothEndsGivesZero) {
    expect_values({
        {"9223372036854775807", INT64_MAX},
        {"+9223372036854775807", INT64_MAX},
        {"9223372036854775808", 0},
        {"+9223372036854775808", 0},
        {"-9223372036854775807", -INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"-9223372036854775809", 0},
        {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
        {"0x8000000000000000", 0},
        {"-0x8000000000000000", INT64_MIN},
        {"-0x8000000000000001", 0},
        {"0xFFFFFFFFFFFFFFFF", 0},
        {"0777777777777777777777", INT64_MAX},
        {"01000000000000000000000", 0},
        {"-01000000000000000000000", INT64_MIN},
        {"-01000000000000000000001", 0},
        // Values that wrap around to a small number in unsigned 64-bit
        // arithmetic must still count as out of range.
        {"18446744073709551616", 0},
        {"18446744073709551617", 0},
        {"-18446744073709551615", 0},
        {"-0xFFFFFFFFFFFFFFFF", 0},
        {"0x10000000000000001", 0},
        {"99999999999999999999999999999", 0},
        // The range check looks at the value, not at the number of digits.
        {"0x0000000000000000000000001", 1},
        {"-0x00000000000000008000000000000000", INT64_MIN},
        {"00000000000000000000000000007", 7},
        {"0000000000000000000000777777777777777777777", INT64_MAX},
        // Junk behind the digits changes nothing about the range.
        {"9223372036854775807junk", INT64_MAX},
        {"9223372036854775808junk", 0},
    });
}

TEST(LineScanNumbers, SaysWhatWasReadAndWhy) {
    struct ReadingCase {
        std::string piece;
        NumberReading reading;
        std::size_t number_length;  // of the sign, prefix and digits read
        std::uint8_t base;
    };
    const std::vector<ReadingCase> cases = {
        {"0x10", NumberReading::value, 4, 16},
        {"-0x10", NumberReading::value, 5, 16},
        {"010", NumberReading::value, 3, 8},
        {"42", NumberReading::value, 2, 10},
        {"12abc", NumberReading::value, 2, 10},
        {"0", NumberReading::value, 1, 8},
        {"0x", NumberReading::value, 1, 8},
        {"0xg", NumberReading::value, 1, 8},
        {"08", NumberReading::value, 1, 8},
        {"+", NumberReading::no_digits, 0, 10},
        {"--5", NumberReading::no_digits, 0, 10},
        {"junk", NumberReading::no_digits, 0, 10},
        {"9223372036854775808", NumberReading::out_of_range, 19, 10},
        {"0x10000000000000000junk", NumberReading::out_of_range, 19, 16},
        {std::string("5\0" "6", 3), NumberReading::value, 1, 10},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(printable(c.piece));
        const ArgumentPiece piece = read_piece(c.piece);
        EXPECT_EQ(piece.reading, c.reading);
        EXPECT_EQ(piece.number_end - piece.begin, c.number_length);
        EXPECT_EQ(piece.end - piece.begin, c.piece.size());
        EXPECT_EQ(piece.base, c.base);
    }
}

// clang-format on

TEST(LineScan, ReportsWherePiecesLie) {
    const std::vector<Event> events = scan_whole("  wal\t0x10  12abc # 7");
    const std::vector<Event> expected = {
        KeywordPiece{2, 5, Opcode::wal},
        ArgumentPiece{6, 10, 10, 16, NumberReading::value, 16},
        ArgumentPiece{12, 14, 17, 12, NumberReading::value, 10},
        Comment{18},
    };
    EXPECT_EQ(events, expected);
}

TEST(LineScan, ChunksCutAnywhereReadAsTheWholeLine) {
    // A line longer than the reader's buffer comes in parts; every cut, in
    // every kind of piece and between them, must give the same reading.
    const std::vector<std::string> lines = {
        "wal 0x40000004 0xDEADBEEF 0x3 # strobe",
        " ral\t-0x10  +7 --5 0x 08 12abc ;c",
        "slp 9223372036854775808 -9223372036854775808 0000000000000000000000017",
        "WAL 1 wal#x 0x1g 5",
        "5 wal 1",
        "#wal 1",
        "wfi",
        "",
        "   ",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(printable(line));
        const std::vector<Event> whole = scan_whole(line);
        for (std::size_t cut = 0; cut <= line.size(); ++cut) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(scan_in_chunks(line, {cut}), whole);
        }
        std::vector<std::size_t> every_byte;
        for (std::size_t cut = 0; cut <= line.size(); ++cut) {
            every_byte.push_back(cut);
        }
        EXPECT_EQ(scan_in_chunks(line, every_byte), whole);
    }
}

TEST(LineScan, IsReadyForTheNextLineAfterFinish) {
    Recorder recorder;
    LineScanner scanner;
    const std::string first = "wal 1 2 0x\n";
    const std::string second = "ral 3\n";
    scanner.scan(first.data(), first.data() + first.size() - 1, recorder);
    scanner.finish(recorder);
    recorder.events.clear();
    scanner.scan(second.data(), second.data() + second.size() - 1, recorder);
    scanner.finish(recorder);
    const std::vector<Event> expected = {
        KeywordPiece{0, 3, Opcode::ral},
        ArgumentPiece{4, 5, 5, 3, NumberReading::value, 10},
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST(LineScan, IsReadyForTheNextLineAtTheLinesOwnLineFeed) {
    // As in a reader's buffer: several lines, then the sentinel.
    const std::string buffer = "wal 1 2 0x\n#\nral 3\n\n";
    const char* const end = buffer.data() + buffer.size() - 1;
    Recorder recorder;
    LineScanner scanner;
    std::vector<std::vector<Event>> lines;
    for (const char* line = buffer.data(); line != end;) {
        recorder.events.clear();
        const char* const stop = scanner.scan(line, end, recorder);
        lines.push_back(recorder.events);
        line = stop + 1;
    }
    const std::vector<std::vector<Event>> expected = {
        {KeywordPiece{0, 3, Opcode::wal}, ArgumentPiece{4, 5, 5, 1, NumberReading::value, 10},
         ArgumentPiece{6, 7, 7, 2, NumberReading::value, 10},
         ArgumentPiece{8, 9, 10, 0, NumberReading::value, 8}},
        {Comment{0}},
        {KeywordPiece{0, 3, Opcode::ral}, ArgumentPiece{4, 5, 5, 3, NumberReading::value, 10}},
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace memscribe
