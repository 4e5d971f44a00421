/*
 * Checks how read_options sorts arguments into a program's own readings, the common options and
 * the operands, and how read_format picks an output form from an accepted set. A small table ties
 * one flag and one valued option to a struct, and read runs it over a list and returns the error
 * and both results together. An empty error text means success throughout.
 */
#include "io/option_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace memscribe {
namespace {

// What a program with one flag and one valued option gathers: whether the
// flag was given, and each value in order.
struct Reading {
    bool quiet = false;
    std::vector<std::string> levels;
};

// Checks the value before storing it, so a refused one leaves levels as they were. The text
// returned here comes out of read_options as it is, with no option name added.
std::string level(Reading& reading, std::string_view value) {
    if (value == "bad") {
        return "bad level";
    }
    reading.levels.emplace_back(value);
    return {};
}

constexpr OptionRow<Reading> table[] = {
    flag_option("--quiet", &Reading::quiet),
    valued_option("--level", level),
};

struct Read {
    std::string error;
    Reading reading;
    CommonOptions common;
};

// The list is taken by value because a program name goes in front of it: read_options takes its
// arguments as main does, and the first entry is no operand.
Read read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "program");
    Read read;
    read.error =
        read_options(static_cast<int>(arguments.size()), arguments.data(), table, read.reading, read.common);
    return read;
}

using Strings = std::vector<std::string>;

// '--level=a=b' splits at the first '=' and gives "a=b", while '--level=' gives an empty value,
// not a missing one. A lone '-' is an operand. The first '--' ends the options and is dropped; a
// second one is an operand.
TEST(OptionReader, TakesOptionsAndOperandsInAnyOrder) {
    const struct {
        std::vector<const char*> arguments;
        bool quiet;
        Strings levels;
        Strings operands;
    } cases[] = {
        {{"a", "--quiet", "-", "b"}, true, {}, {"a", "-", "b"}},
        {{"--level=3", "--level", "4", "x"}, false, {"3", "4"}, {"x"}},
        {{"--level=", "--level=a=b", "--quiet", "--quiet"}, true, {"", "a=b"}, {}},
        // The value after a space is taken whatever it looks like.
        {{"--level", "--quiet"}, false, {"--quiet"}, {}},
        {{"", "--", "--quiet", "-h", "--"}, false, {}, {"", "--quiet", "-h", "--"}},
    };
    for (const auto& given : cases) {
        const Read got = read(given.arguments);
        EXPECT_EQ(got.error, "") << given.arguments.front();
        EXPECT_EQ(got.reading.quiet, given.quiet) << given.arguments.front();
        EXPECT_EQ(got.reading.levels, given.levels) << given.arguments.front();
        EXPECT_EQ(got.common.operands, given.operands) << given.arguments.front();
        EXPECT_FALSE(got.common.help || got.common.version) << given.arguments.front();
    }
}

TEST(OptionReader, TakesHelpAndVersionItself) {
    EXPECT_TRUE(read({"-h"}).common.help);
    EXPECT_TRUE(read({"x", "--help"}).common.help);
    const Read version = read({"--version"});
    EXPECT_TRUE(version.common.version);
    EXPECT_FALSE(version.common.help);
    EXPECT_TRUE(version.common.operands.empty());
}

// What was taken before the fault stays, and nothing after it is added. A flag given with '=' is
// an unknown option, and so is a longer name such as '--levels'.
TEST(OptionReader, StopsAtTheFirstFault) {
    const struct {
        std::vector<const char*> arguments;
        std::string error;
        Strings levels;  // those taken before the fault
    } cases[] = {
        {{"--level=1", "--loud", "--level=2"}, "unknown option '--loud'", {"1"}},
        {{"--level=bad", "--loud"}, "bad level", {}},
        {{"--level=1", "--level=bad", "--level=2"}, "bad level", {"1"}},
        {{"--quiet=yes"}, "unknown option '--quiet=yes'", {}},
        {{"--help=yes"}, "unknown option '--help=yes'", {}},
        {{"-q"}, "unknown option '-q'", {}},
        {{"--levels=3"}, "unknown option '--levels=3'", {}},
        {{"--level=1", "--level"}, "option --level needs a value", {"1"}},
    };
    for (const auto& given : cases) {
        const Read got = read(given.arguments);
        EXPECT_EQ(got.error, given.error) << given.arguments.front();
        EXPECT_EQ(got.reading.levels, given.levels) << given.arguments.front();
    }
}

TEST(OptionReader, AMissingArgumentIsAnEmptyOperand) {
    // The count of 4 takes in both nulls. The first stands where an operand would and gives "";
    // the second stands where --level looks for its value and counts as none.
    const char* arguments[] = {"program", nullptr, "--level", nullptr};
    Reading reading;
    CommonOptions common;
    EXPECT_EQ(read_options(4, arguments, table, reading, common), "option --level needs a value");
    EXPECT_EQ(common.operands, Strings{""});
}

TEST(OptionReader, ReadsOnlyTheFormatsGiven) {
    using Formats = std::initializer_list<DiagnosticFormat>;
    constexpr DiagnosticFormat before = DiagnosticFormat::gcc;
    const struct {
        std::string_view value;
        // An initializer_list does not own its elements. Initialized in braces as here, their
        // arrays live as long as cases; a list assigned later would dangle.
        Formats accepted;
        std::string error;
        DiagnosticFormat after;
    } cases[] = {
        {"json", {DiagnosticFormat::text, DiagnosticFormat::json}, "", DiagnosticFormat::json},
        {"text", {DiagnosticFormat::text}, "", DiagnosticFormat::text},
        {"gcc",
         {DiagnosticFormat::text, DiagnosticFormat::json},
         "unknown format 'gcc' (use text or json)",
         before},
        {"GitHub",
         {DiagnosticFormat::text, DiagnosticFormat::json, DiagnosticFormat::github},
         "unknown format 'GitHub' (use text, json or github)",
         before},
        {"", {DiagnosticFormat::github}, "unknown format '' (use github)", before},
    };
    for (const auto& given : cases) {
        DiagnosticFormat format = before;
        EXPECT_EQ(read_format(given.value, given.accepted, format), given.error) << given.value;
        EXPECT_EQ(format, given.after) << given.value;
    }
}

}  // namespace
}  // namespace memscribe
