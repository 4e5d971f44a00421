/*
 * Feeds argument lists to parse_options and checks both halves of what comes back: the error text
 * and the options beside it. The lists hold only what follows the program's name, which parse puts
 * in front. An empty error means that the list was accepted. Errors are compared whole, so a
 * change of wording in the parser has to be made here too.
 */
#include "dump/options.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace memscribe::dump {
namespace {

// The name stands in for argv[0], so parse({}) still passes one string. The array dies on return,
// while the strings it points to stay the caller's.
ParsedOptions parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "memscribe-dump");
    return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, TakesTheModeAndTheImagesInOrder) {
    // A lone "-" is kept in its place among the images, not refused as an unknown option.
    ParsedOptions parsed = parse({"a.mem", "-", "b.mem"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, Mode::listing);
    EXPECT_EQ(parsed.options.images, (std::vector<std::string>{"a.mem", "-", "b.mem"}));

    parsed = parse({"a.mem", "--script"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, Mode::script);

    // The same mode given twice is no conflict; --script with --check is one.
    parsed = parse({"--check", "a.mem", "--check"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, Mode::check);
}

TEST(Options, TwoDashesEndTheOptions) {
    // After "--" even "--check" is an image, so the mode stays at listing, and the "--" itself is
    // not kept.
    const ParsedOptions parsed = parse({"--", "--check", "-x"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.mode, Mode::listing);
    EXPECT_EQ(parsed.options.images, (std::vector<std::string>{"--check", "-x"}));
}

TEST(Options, HelpAndVersionNeedNoImage) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_EQ(parse({"--help"}).error, "");
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_EQ(parse({"-h"}).error, "");
    EXPECT_TRUE(parse({"--version"}).options.version);
    // Asking for the version waives both the missing image and the clash of modes.
    EXPECT_EQ(parse({"--version", "--script", "--check"}).error, "");
}

TEST(Options, SaysWhatIsWrong) {
    EXPECT_EQ(parse({}).error, "no image given");
    EXPECT_EQ(parse({"--script"}).error, "no image given");
    // Only the first unknown option is named; "--y" goes unreported.
    EXPECT_EQ(parse({"-x", "a.mem", "--y"}).error, "unknown option '-x'");
    // Help does not waive an unknown option.
    EXPECT_EQ(parse({"--help", "--list"}).error, "unknown option '--list'");
    EXPECT_EQ(parse({"--script", "--check", "a.mem"}).error, "--script and --check cannot be given together");
    EXPECT_EQ(parse({"--format=gcc", "a.mem"}).error,
              "unknown format 'gcc' (use text, json, github or sarif)");
    EXPECT_EQ(parse({"a.mem", "--format"}).error, "option --format needs a value");
    EXPECT_EQ(parse({"--format=sarif", "a.mem"}).error,
              "--format=sarif writes the findings of --check, not a listing or a script");
    EXPECT_EQ(parse({"--format=sarif", "--script", "a.mem"}).error,
              "--format=sarif writes the findings of --check, not a listing or a script");
    EXPECT_EQ(parse({"--format=sarif", "--check", "a.mem"}).error, "");
}

TEST(Options, AWordListGivenAgainNamesMoreWords) {
    // Both spellings, "--word=LIST" and "--word LIST", add to one selection: 3 from the first, 10
    // to 12 and 5 from the second.
    const ParsedOptions parsed = parse({"--word=3", "a.mem", "--word", "10-12,5"});
    EXPECT_EQ(parsed.error, "");
    for (const std::uint64_t word : {3, 5, 10, 11, 12}) {
        EXPECT_TRUE(parsed.options.words.contains(word)) << word;
    }
    for (const std::uint64_t word : {0, 4, 6, 9, 13}) {
        EXPECT_FALSE(parsed.options.words.contains(word)) << word;
    }
    EXPECT_EQ(parse({"--word=3", "--word=5-4", "a.mem"}).error, "--word=5-4: '5-4' ends before it starts");
}

TEST(Options, TakesADepthOfAPositiveNumberOfWords) {
    // Without the option the depth is empty, not some default number.
    EXPECT_FALSE(parse({"a.mem"}).options.depth);
    EXPECT_EQ(parse({"--depth=1", "a.mem"}).options.depth, std::uint64_t{1});
    EXPECT_EQ(parse({"--depth", "4096", "--check", "a.mem"}).options.depth, std::uint64_t{4096});
    // The largest 64-bit value is taken; one more, in the list below, is refused and does not wrap
    // to 0.
    EXPECT_EQ(parse({"--depth=18446744073709551615", "a.mem"}).options.depth, UINT64_MAX);
    for (const char* value : {"0", "-1", "+5", "12x", "0x10", " 5", "18446744073709551616", ""}) {
        // A named string keeps c_str() valid for the call and gives the start of the expected
        // message.
        const std::string option = std::string("--depth=") + value;
        EXPECT_EQ(parse({option.c_str(), "a.mem"}).error,
                  option + ": the depth is a positive number of words")
            << value;
    }
}

}  // namespace
}  // namespace memscribe::dump
