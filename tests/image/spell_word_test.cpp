/*
 * Checks that spell_word turns a 40-bit word into 41 bytes: a binary digit for each bit, highest
 * first, then a line feed.
 */
#include "memscribe/image/spell_word.hpp"

#include <string>

#include <gtest/gtest.h>

#include "memscribe/image/instruction_word.hpp"

namespace memscribe {
namespace {

TEST(SpellWord, FortyDigitsMostSignificantFirstThenALineFeed) {
    struct Case {
        InstructionWord word;
        std::string text;
    };
    // The rows with a single bit set at either end would catch a reversed digit order. The shift
    // starts from InstructionWord{1} because a 32-bit int has no bit 39.
    const Case cases[] = {
        {end_word, std::string(40, '0') + "\n"},
        {instruction_word_mask, std::string(40, '1') + "\n"},
        {1, std::string(39, '0') + "1\n"},
        {InstructionWord{1} << 39, "1" + std::string(39, '0') + "\n"},
        {0x123456780F, "0001001000110100010101100111100000001111\n"},
        {0xDEADBEEF03, "1101111010101101101111101110111100000011\n"},
        {0x8000000001, "1000000000000000000000000000000000000001\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const WordLine line = spell_word(c.word);
        EXPECT_EQ(std::string(line.data(), line.size()), c.text);
    }
}

}  // namespace
}  // namespace memscribe
