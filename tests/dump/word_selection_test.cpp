/*
 * Checks how a list such as "3,10-11" becomes a set of word places counted from 0, with both ends
 * of a range included. contains() asks about one place, and first_from() finds the nearest named
 * place at or after another. A bad list gives no selection but an error that quotes the item at
 * fault.
 */
#include "dump/word_selection.hpp"

#include <gtest/gtest.h>

#include <string>

namespace memscribe::dump {
namespace {

// On failure it reports the error and returns a default selection, so the test can go on.
WordSelection parsed(std::string_view list) {
    std::string error;
    const std::optional<WordSelection> selection = WordSelection::parse(list, error);
    EXPECT_TRUE(selection) << list << ": " << error;
    return selection.value_or(WordSelection{});
}

TEST(WordSelection, NamesSingleWordsAndRangesInAnyOrder) {
    // Unsorted on purpose, with 11 and 12 named twice.
    const WordSelection selection = parsed("12,3,10-11,11-13");
    for (const std::uint64_t word : {3, 10, 11, 12, 13}) {
        EXPECT_TRUE(selection.contains(word)) << word;
    }
    for (const std::uint64_t word : {0, 2, 4, 9, 14}) {
        EXPECT_FALSE(selection.contains(word)) << word;
    }
    EXPECT_EQ(selection.first_from(0), 3U);
    EXPECT_EQ(selection.first_from(11), 11U);
    EXPECT_EQ(selection.first_from(14), std::nullopt);
    EXPECT_TRUE(parsed("0").contains(0));
}

TEST(WordSelection, SaysWhatIsWrongWithAList) {
    // The long number exceeds 64 bits and is refused, not wrapped. "5-3" is well formed, so it
    // gets a message of its own.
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
        {"99999999999999999999",
         "'99999999999999999999' is not a word's place: give N or A-B, counted from 0"},
        {"5-3", "'5-3' ends before it starts"},
    };
    for (const auto& given : cases) {
        std::string error;
        EXPECT_FALSE(WordSelection::parse(given.list, error)) << given.list;
        EXPECT_EQ(error, given.error);
    }
}

}  // namespace
}  // namespace memscribe::dump
