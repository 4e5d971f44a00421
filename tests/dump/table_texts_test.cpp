#include "dump/table_texts.hpp"

#include <string>

#include <gtest/gtest.h>

#include "dump/codes.hpp"

namespace memscribe::dump {
namespace {

// The texts made from the command table read as the ones written by hand
// did, so that the dump's codes say the same as before.
TEST(DumpTableTexts, ReadAsWrittenByHand) {
    EXPECT_EQ(row_of(code_table, Code::unknown_opcode).explanation,
              "The opcodes are 1 (wal), 2 (ral), 6 (wfi) and 7 (slp).");
    EXPECT_EQ(row_of(code_table, Code::missing_data_word).summary,
              "a wal is the last word, without its data word");
    EXPECT_EQ(row_of(code_table, Code::missing_data_word).explanation,
              "Each wal is followed by the word of its data and strobe.");
    EXPECT_EQ(row_of(code_table, Code::zero_data_word_last).summary,
              "the image ends on the all-zero data word of a wal");
}

// A list of one, of two and of more items.
TEST(DumpTableTexts, JoinListsAsProseDoes) {
    const auto list = [](std::size_t count) {
        TableText text;
        for (std::size_t item = 0; item < count; ++item) {
            text.append_between(item, count, " and ").append_decimal(static_cast<unsigned>(item * 50));
        }
        return std::string(text.view());
    };
    EXPECT_EQ(list(1), "0");
    EXPECT_EQ(list(2), "0 and 50");
    EXPECT_EQ(list(4), "0, 50, 100 and 150");
}

}  // namespace
}  // namespace memscribe::dump
