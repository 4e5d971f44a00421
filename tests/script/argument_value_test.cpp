#include "script/argument_value.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/printable.hpp"

namespace memscribe {
namespace {

struct ValueCase {
    std::string piece;
    std::int64_t value;
};

using memscribe::testing::printable;

void expect_values(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(printable(c.piece));
        EXPECT_EQ(argument_value(c.piece), c.value);
    }
}

// The tables below are laid out by hand, one case to a row.
// clang-format off
TEST(ArgumentValue, BaseFollowsPrefix) {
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

TEST(ArgumentValue, Signs) {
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

TEST(ArgumentValue, DigitsStopAtFirstByteOutsideBase) {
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
        {"", 0},
        {"\xA0" "5", 0},
        {"5\xA0", 5},
        {"\xB9", 0},
    });
}

TEST(ArgumentValue, DigitsStopAtNul) {
    expect_values({
        {std::string("12\0" "3", 4), 12},
        {std::string("0x1\0" "f", 5), 1},
        {std::string("\0" "5", 2), 0},
        {std::string("-\0" "5", 3), 0},
        {std::string("0x\0" "1", 4), 0},
    });
}

TEST(ArgumentValue, OverflowAtBothEndsGivesZero) {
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

TEST(ArgumentValue, ReadsOnlyTheGivenBytes) {
    // Pieces are views into the line: the digits behind the view's end belong
    // to the next piece, or to no piece at all.
    const std::string line = "123 0x10 -9223372036854775808";
    EXPECT_EQ(argument_value(std::string_view(line.data(), 2)), 12);
    EXPECT_EQ(argument_value(std::string_view(line.data() + 4, 2)), 0);
    EXPECT_EQ(argument_value(std::string_view(line.data() + 4, 3)), 1);
    EXPECT_EQ(argument_value(std::string_view(line.data() + 9, 19)), -922337203685477580);
    EXPECT_EQ(argument_value(std::string_view(line.data() + 9, 1)), 0);
}

TEST(TakeArgumentValue, TakesTheNumberAndLeavesTheRest) {
    struct TakeCase {
        std::string text;
        std::int64_t value;
        std::string rest;
    };
    const std::vector<TakeCase> cases = {
        {"0x10 7", 16, " 7"},
        {"-0x10\t7", -16, "\t7"},
        {"010 7", 8, " 7"},
        {"42", 42, ""},
        {"12abc 7", 12, "abc 7"},
        {"0x", 0, "x"},
        {"0x 7", 0, "x 7"},
        {"0xg 7", 0, "xg 7"},
        {"08 7", 0, "8 7"},
        {"+ 7", 0, " 7"},
        {"junk 7", 0, "junk 7"},
        {std::string("5\0" "6 7", 5), 5, std::string("\0" "6 7", 4)},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(printable(c.text));
        std::string_view text = c.text;
        EXPECT_EQ(take_argument_value(text), c.value);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(TakeArgumentValue, OverflowStaysInsideItsPiece) {
    // Whatever of the long number is left, the next piece is untouched.
    for (const std::string text : {"9223372036854775808 7", "0x10000000000000000 7",
                                   "-01000000000000000000001 7"}) {
        SCOPED_TRACE(text);
        std::string_view rest = text;
        EXPECT_EQ(take_argument_value(rest), 0);
        ASSERT_GE(rest.size(), 2U);
        EXPECT_EQ(rest.substr(rest.size() - 2), " 7");
        EXPECT_EQ(rest.find(' '), rest.size() - 2);
    }
}

// clang-format on

}  // namespace
}  // namespace memscribe
