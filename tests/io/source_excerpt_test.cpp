/*
 * Checks, case by case, that the excerpt shows a kept line with a caret and tildes under the
 * columns given, placed by the widths shown, not by bytes.
 */
#include "io/diagnostic_report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace memscribe {
namespace {

TEST(SourceExcerpt, PutsTheCaretUnderTheColumnAsTheLineIsShown) {
    const struct {
        std::string kept;
        // Both columns are 1-based bytes, the end included: in the line that opens with a tab,
        // column 8 is the '2', shown after 8 + 6 = 14 blanks.
        std::uint64_t column;
        std::uint64_t end_column;
        std::string excerpt;
    } cases[] = {
        {"slp 1e3", 5, 7, "slp 1e3\n    ^~~\n"},
        {"ral 1 2", 7, 7, "ral 1 2\n      ^\n"},
        {"\tral 1 2", 8, 8, "        ral 1 2\n              ^\n"},
        {"ral\t1 x", 7, 7, "ral     1 x\n          ^\n"},
        {"wal\xC2\xA0"
         "1",
         1, 6, "wal<C2><A0>1\n^~~~~~~~~~~~\n"},
        {"wal\xC2\xA0"
         "1",
         4, 5, "wal<C2><A0>1\n   ^~~~~~~~\n"},
        {"ral 1\r2", 6, 6, "ral 1<0D>2\n     ^~~~\n"},
        {"ral 1x\r", 5, 6, "ral 1x\n    ^~\n"},
        {"ral 1", 9, 9, ""},
        {"", 1, 1, ""},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(source_excerpt(given.kept, given.column, given.end_column), given.excerpt) << given.kept;
    }
}

}  // namespace
}  // namespace memscribe
