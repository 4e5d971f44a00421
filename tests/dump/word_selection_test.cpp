/*
 * Checks how a list such as "3,10-12" becomes a selection of word places, and what contains and
 * first_from then answer. Lists that must be accepted go through parsed, and refused ones go to
 * WordSelection::parse directly, with the message compared whole. Ranges gathered by read_list and
 * handed to the constructor must give the same selection as one list parsed at once.
 */
#include "dump/word_selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace memscribe::dump {
namespace {

// A refused list is reported with its error, and an empty selection is returned, so the calling
// test goes on to its own checks without reading an empty optional.
WordSelection parsed(std::string_view list) {
    std::string error;
    const std::optional<WordSelection> selection = WordSelection::parse(list, error);
    EXPECT_TRUE(selection) << list << ": " << error;
    return selection.value_or(WordSelection{});
}

TEST(WordSelection, NamesSingleWordsAndRangesInAnyOrder) {
    // 11 and 12 are each named twice, and 3 comes after 12; the result is still just 3 and 10 to
    // 13.
    const WordSelection selection = parsed("12,3,10-11,11-13");
    for (const std::uint64_t word : {3, 10, 11, 12, 13}) {
        EXPECT_TRUE(selection.contains(word)) << word;
    }
    for (const std::uint64_t word : {0, 2, 4, 9, 14}) {
        EXPECT_FALSE(selection.contains(word)) << word;
    }
    // first_from gives the place itself if it is selected, otherwise the next selected one: 0
    // leads to 3, and 11 to itself. Past 13 there is none.
    EXPECT_EQ(selection.first_from(0), 3U);
    EXPECT_EQ(selection.first_from(11), 11U);
    EXPECT_EQ(selection.first_from(14), std::nullopt);
    EXPECT_TRUE(parsed("0").contains(0));
}

TEST(WordSelection, ReachesTheLargestPlaceWithAnyNumberOfLeadingZeros) {
    // The first number has more digits than a 64-bit value can need, but zeros in front do not
    // make it too large. The range is the last two places, 2^63 - 2 and 2^63 - 1.
    const WordSelection selection = parsed("00000000000000000000009223372036854775806-9223372036854775807");
    EXPECT_TRUE(selection.contains(WordSelection::largest_place));
    EXPECT_TRUE(selection.contains(WordSelection::largest_place - 1));
    EXPECT_FALSE(selection.contains(WordSelection::largest_place - 2));
    EXPECT_FALSE(selection.contains(WordSelection::largest_place + 1));
}

TEST(WordSelection, RangesGatheredFromManyListsAreMergedAsOneListWouldBe) {
    // Lists as repeated --word options give them, out of order and touching.
    std::vector<WordSelection::Range> ranges;
    std::string error;
    // "9-8" must stay last: all the lists share one error string, and its message is the one
    // expected below.
    for (const std::string_view list : {"20-22", "7", "0-3,5", "4", "23", "9-8"}) {
        WordSelection::read_list(list, ranges, error);
    }
    EXPECT_EQ(error, "'9-8' ends before it starts");
    const WordSelection gathered(ranges);
    // "0-3,5" and "4" close up to 0-5, and "20-22" and "23" to 20-23. The refused "9-8" adds
    // nothing, so 8 and 9 stay out.
    const WordSelection one_list = parsed("0-5,7,20-23");
    // Running on past 23 also compares the answer of first_from when nothing is left to find.
    for (std::uint64_t word = 0; word < 30; ++word) {
        EXPECT_EQ(gathered.contains(word), one_list.contains(word)) << word;
        EXPECT_EQ(gathered.first_from(word), one_list.first_from(word)) << word;
    }
}

// The cases also fix which fault is told first: form, then size, then order. So
// "99999999999999999999-3" is called too large, not a range that ends before it starts. The
// message quotes the item or number at fault, not the whole list; after the comma of "3," that is
// the empty item.
TEST(WordSelection, SaysWhatIsWrongWithAList) {
    const struct {
        std::string_view list;
        std::string error;
    } cases[] = {
        {"", "'' is not a word's place: give N or A-B, counted from 0"},
        {"3,", "'' is not a word's place: give N or A-B, counted from 0"},
        {"x", "'x' is not a word's place: give N or A-B, counted from 0"},
        {"-3", "'-3' is not a word's place: give N or A-B, counted from 0"},
        {"3-", "'3-' is not a word's place: give N or A-B, counted from 0"},
        {"0x10", "'0x10' is not a word's place: give N or A-B, counted from 0"},
        {"3-x", "'3-x' is not a word's place: give N or A-B, counted from 0"},
        {"5-3", "'5-3' ends before it starts"},
        // Past 2^63 - 1, which no image reaches: out of range, not malformed.
        {"9223372036854775808",
         "'9223372036854775808' is past the largest word's place, 9223372036854775807"},
        {"3-99999999999999999999",
         "'99999999999999999999' is past the largest word's place, 9223372036854775807"},
        {"99999999999999999999-3",
         "'99999999999999999999' is past the largest word's place, 9223372036854775807"},
        {"1,18446744073709551616",
         "'18446744073709551616' is past the largest word's place, 9223372036854775807"},
        // A malformed item is told as such, though the other end is too large.
        {"99999999999999999999-x",
         "'99999999999999999999-x' is not a word's place: give N or A-B, counted from 0"},
    };
    for (const auto& given : cases) {
        // A fresh string for each case, so that no message can be left from the case before.
        std::string error;
        EXPECT_FALSE(WordSelection::parse(given.list, error)) << given.list;
        EXPECT_EQ(error, given.error);
    }
}

}  // namespace
}  // namespace memscribe::dump
