/*
 * Checks how an output name is made from an input name, and when that goes wrong for a path.
 * derive_output_name drops everything from the last dot on, or nothing if there is no dot, and
 * appends ".mem". It does not look at path separators, so cut_falls_in_folder tells separately
 * whether the last dot lies before one.
 */
#include "memscribe/image/image_name.hpp"

#include <string>

#include <gtest/gtest.h>

namespace memscribe {
namespace {

struct NameCase {
    // A std::string and not a C string, so that a name can hold a NUL byte.
    std::string input;
    std::string output;
};

// For "../scripts/run1" the last dot is the second byte, so "." is kept and the result is "..mem".
// A name that already ends in ".mem" comes back unchanged.
TEST(DeriveOutputName, CutsAtLastDotAndAppendsMem) {
    const NameCase cases[] = {
        {"stimuli.stm", "stimuli.mem"},
        {"test", "test.mem"},
        {"test.", "test.mem"},
        {"a.b.stm", "a.b.mem"},
        {".stm", ".mem"},
        {"", ".mem"},
        {".", ".mem"},
        {"..", "..mem"},
        {"a..b", "a..mem"},
        // Dots in directory names count like any other: the last one wins.
        {"./stim", ".mem"},
        {"../scripts/run1", "..mem"},
        {"old.dir/stim", "old.mem"},
        {"dir.d/sub.x/file", "dir.d/sub.mem"},
        {"run.mem", "run.mem"},
        {"RUN.STM", "RUN.mem"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("input \"" + c.input + "\"");
        EXPECT_EQ(derive_output_name(c.input), c.output);
    }
}

TEST(DeriveOutputName, KeepsEveryOtherByte) {
    // Names are byte strings: a NUL or a high byte is neither a terminator nor
    // something to convert.
    const NameCase cases[] = {
        {std::string("a\0b.stm", 7), std::string("a\0b.mem", 7)},
        {std::string("ab\0", 3), std::string("ab\0.mem", 7)},
        {std::string("x.s\0m", 5), "x.mem"},
        {std::string("\0", 1), std::string("\0.mem", 5)},
        {"\xC3\xA9t\xFF.stm", "\xC3\xA9t\xFF.mem"},
        {"caf\xE9", "caf\xE9.mem"},
        {"\xA0.\x80", "\xA0.mem"},
    };
    for (const NameCase& c : cases) {
        // PrintToString escapes NUL and high bytes, so the trace stays readable for these names.
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(derive_output_name(c.input), c.output);
    }
}

struct FolderCase {
    std::string name;
    bool cut_in_folder;
};

// The answer is true when a '/' or '\\' follows the last dot, even as the final byte, as in
// "a.b/". In "a/.stm" the separator comes before the dot, so the cut stays in the file name.
TEST(CutFallsInFolder, TellsWhenTheLastDotIsInAFolderName) {
    const FolderCase cases[] = {
        {"stimuli.stm", false},
        {"test", false},
        {"dir/test", false},
        {"dir/test.stm", false},
        {"old.dir/test.stm", false},
        {"old.dir/stim", true},
        {"old.dir\\stim", true},
        {"./stim", true},
        {"../scripts/run1", true},
        {"dir.d/sub.x/file", true},
        {"dir.d/sub/", true},
        {"a.b/", true},
        {"a/.stm", false},
        {".", false},
        {"", false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        EXPECT_EQ(cut_falls_in_folder(c.name), c.cut_in_folder);
    }
}

}  // namespace
}  // namespace memscribe
