// Comments as other languages and assemblers write them, one row a habit:
// each gives exactly one finding, and where it carries a suggestion, the line
// with it in place converts, through the converter's own parser and encoder,
// to the same words as the line that says what was meant. A real comment
// gives none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lint/line_findings.hpp"
#include "lint/lint_test_support.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "support/printable.hpp"

namespace memscribe::lint {
namespace {

using memscribe::testing::printable;
using testing::check_script;
using testing::listed;

struct Habit {
    std::string line;
    Code code;
    std::uint64_t column;
    std::uint64_t end_column;
    std::string suggestion;  // empty: none is given
    std::string meant;       // a line that gives the words meant
};

const Habit habits[] = {
    // Other languages' comment marks, after the arguments and before them.
    {"wal 0x10 0xA5 // write", Code::foreign_comment, 15, 16, "#", "wal 16 165"},
    {"wal 0x10 0xA5 -- write", Code::foreign_comment, 15, 16, "#", "wal 16 165"},
    {"wal 0x10 0xA5 /* write */", Code::foreign_comment, 15, 16, "#", "wal 16 165"},
    {"wal 0x10 0xA5 //write", Code::foreign_comment, 15, 16, "#", "wal 16 165"},
    {"wal 0x10 0xA5 0x3 // write", Code::foreign_comment, 19, 20, "#", "wal 16 165 3"},
    {"ral 0x10 -- read back", Code::foreign_comment, 10, 11, "#", "ral 16"},
    {"wal 0x10 -- no data", Code::foreign_comment, 10, 11, "#", "wal 16"},
    {"slp 100\t// pause", Code::foreign_comment, 9, 10, "#", "slp 100"},
    {"// wal 0x10 0xA5", Code::foreign_comment, 1, 2, "#", ""},
    {"/* setup */", Code::foreign_comment, 1, 2, "#", ""},
    {"-- bring-up", Code::foreign_comment, 1, 2, "#", ""},
    {"---------------", Code::foreign_comment, 1, 2, "#", ""},
    {"rem bring-up", Code::foreign_comment, 1, 3, "#", ""},
    {"  REM", Code::foreign_comment, 3, 5, "#", ""},
    // A comment that swallows the arguments.
    {"wal #$10 #$A5", Code::arguments_in_comment, 5, 13, "0x10 0xA5", "wal 16 165"},
    {"wal #0x10 #0xA5 #3", Code::arguments_in_comment, 5, 18, "0x10 0xA5 3", "wal 16 165 3"},
    {"wal 0x10 #$A5", Code::arguments_in_comment, 10, 13, "0xA5", "wal 16 165"},
    {"wal 0x10 #$A5 ; data", Code::arguments_in_comment, 10, 13, "0xA5", "wal 16 165"},
    {"ral #$10 #$20", Code::arguments_in_comment, 5, 8, "0x10", "ral 16"},
    {"slp #5", Code::arguments_in_comment, 5, 6, "5", "slp 5"},
    {"wal 0x10 0xA5 #$3", Code::arguments_in_comment, 15, 17, "0x3", "wal 16 165 3"},
    {"wal #$10 #$A5 write", Code::arguments_in_comment, 5, 8, "", ""},
    {"slp #010", Code::arguments_in_comment, 5, 8, "", ""},
    {"wal 0 0 #$1FF", Code::arguments_in_comment, 9, 13, "", ""},  // no strobe holds it
    {"wal # 0x10 0xA5", Code::arguments_in_comment, 5, 10, "", ""},
    {"ral ;0x20", Code::arguments_in_comment, 5, 9, "", ""},
    {"slp ; 100", Code::arguments_in_comment, 5, 9, "", ""},
};

StimulusCommand read_line(const std::string& line) {
    return parse_stimulus_line(line);
}

// Every code about a line: a script of one line without a command says so
// as a whole too.
CodeSet line_codes() {
    CodeSet codes = CodeSet::all();
    codes.remove(*codes_from_list("no-command"));
    return codes;
}

class CommentHabits : public ::testing::TestWithParam<Habit> {};

TEST_P(CommentHabits, GiveOneFindingWhoseSuggestionConvertsToTheWordsMeant) {
    const Habit& given = GetParam();
    const std::vector<Finding> findings = check_script(given.line, line_codes()).findings;
    ASSERT_EQ(findings.size(), 1U) << printable(given.line) << "\n" << listed(findings);
    const Finding& found = findings.front();
    EXPECT_EQ(code_name(found.code), code_name(given.code));
    EXPECT_EQ(found.column, given.column) << found.message;
    EXPECT_EQ(found.end_column, given.end_column) << found.message;
    EXPECT_EQ(found.suggestion, given.suggestion) << found.message;
    if (given.suggestion.empty()) {
        return;
    }
    const std::string mended =
        given.line.substr(0, found.column - 1) + found.suggestion + given.line.substr(found.end_column);
    const EncodedCommand words = encode_command(read_line(mended));
    const EncodedCommand expected = encode_command(read_line(given.meant));
    ASSERT_EQ(words.count, expected.count) << mended;
    for (std::size_t index = 0; index < words.count; ++index) {
        EXPECT_EQ(words.words[index], expected.words[index]) << mended << " and " << given.meant;
    }
    const std::vector<Finding> again = check_script(mended, line_codes()).findings;
    EXPECT_TRUE(again.empty()) << mended << "\n" << listed(again);
}

void PrintTo(const Habit& given, std::ostream* out) {
    *out << printable(given.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, CommentHabits, ::testing::ValuesIn(habits));

TEST(CommentHabits, NameWhatThePiecesReadAs) {
    const std::vector<Finding> findings = check_script("wal 0x10 0xA5 // write").findings;
    ASSERT_EQ(findings.size(), 1U) << listed(findings);
    EXPECT_EQ(findings[0].message,
              "foreign comment: '//' is not a comment here (comments start with '#' or ';'): it and 'write' "
              "read as the strobe 0 and a surplus argument, so the write enables no byte");
    const std::vector<Finding> surplus = check_script("ral 0x10 0x14 /* x */").findings;
    ASSERT_EQ(surplus.size(), 2U) << listed(surplus);
    // The surplus before the mark is told on its own, up to the mark.
    EXPECT_EQ(surplus[0].code, Code::surplus_argument);
    EXPECT_EQ(surplus[0].end_column, 13U);
    EXPECT_EQ(surplus[1].message,
              "foreign comment: '/*' is not a comment here (comments start with '#' or ';'): it and 'x */' "
              "read as 3 surplus arguments, which are ignored");
    const std::vector<Finding> keyword = check_script("//wal 1", line_codes()).findings;
    ASSERT_EQ(keyword.size(), 1U) << listed(keyword);
    EXPECT_EQ(keyword[0].message,
              "foreign comment: '//' is not a comment here (comments start with '#' or ';'): '//wal' stands "
              "in the keyword's place, so the line gives no word");
}

// Text that a comment holds after another language's mark is not flagged
// for its own bytes: one cause, one finding.
TEST(CommentHabits, TakeThePlaceOfWhatFollowsFromTheMark) {
    for (const std::string line : {"wal 0x10 0 // write \xC3\xA9t\xC3\xA9 0x100", "wal 0x10 -- 0 0"}) {
        const std::vector<Finding> findings = check_script(line, line_codes()).findings;
        ASSERT_EQ(findings.size(), 1U) << printable(line) << "\n" << listed(findings);
        EXPECT_EQ(findings[0].code, Code::foreign_comment);
    }
}

// Real comments, words after a mark, and numbers that are not comment marks.
TEST(CommentHabits, LeaveRealCommentsAndNumbersAlone) {
    for (const std::string line :
         {"wal 0x10 0xA5 # write", "wal 0x10 0xA5 ; 0x3 later", "wal 0x10 # 0xA5", "wfi # wait 5 cycles",
          "ral 0x10 # 0x20", "slp 100 ;100 cycles", "# wal 0x10 0xA5", "; -- section --", "wal -5 0x10",
          "ral 0x10 #$20", "slp 10 # remark"}) {
        const std::vector<Finding> findings = check_script(line, line_codes()).findings;
        EXPECT_TRUE(findings.empty()) << printable(line) << "\n" << listed(findings);
    }
    // A doubled sign is a slip in a number, not a comment.
    const std::vector<Finding> doubled = check_script("ral --5").findings;
    ASSERT_EQ(doubled.size(), 1U) << listed(doubled);
    EXPECT_EQ(doubled[0].code, Code::not_a_number);
}

// On a line longer than what is kept, a piece at the end of the kept bytes
// may be cut short: it gets no suggestion, and no mark is read into it.
TEST(CommentHabits, GiveNoSuggestionFromAPieceCutShort) {
    const auto padded_to = [](const std::string& head, std::size_t column, const std::string& tail) {
        return head + std::string(column - 1 - head.size(), ' ') + tail;
    };
    const std::string immediates = padded_to("wal", kept_line_bytes - 3, "#$12345678");
    std::vector<Finding> findings = check_script(immediates, line_codes()).findings;
    ASSERT_EQ(findings.size(), 1U) << listed(findings);
    EXPECT_EQ(findings[0].code, Code::arguments_in_comment);
    EXPECT_EQ(findings[0].suggestion, "");
    // "--5" cut to "--" stays a number that reads as 0, not a mark.
    findings = check_script(padded_to("ral", kept_line_bytes - 1, "--5"), line_codes()).findings;
    ASSERT_EQ(findings.size(), 1U) << listed(findings);
    EXPECT_EQ(findings[0].code, Code::not_a_number);
    findings = check_script(padded_to("slp 5 #", kept_line_bytes - 24, "MEMSCRIBE-LINT: disable=octal"),
                            line_codes())
                   .findings;
    ASSERT_EQ(findings.size(), 1U) << listed(findings);
    EXPECT_EQ(findings[0].code, Code::malformed_suppression);
    EXPECT_EQ(findings[0].suggestion, "");
    EXPECT_NE(findings[0].message.find("silences nothing, as it is not spelled"), std::string::npos);
}

struct Misspelt {
    std::string line;
    std::uint64_t column;
    std::uint64_t end_column;
    std::string suggestion;
};

const Misspelt misspelt_suppressions[] = {
    {"slp 010 # MEMSCRIBE-LINT: disable=octal", 11, 39, "memscribe-lint: disable=octal"},
    {"slp 010 # memscribe-lint disable=octal", 11, 38, "memscribe-lint: disable=octal"},
    {"slp 010 # memscribe-lint: disable = octal", 11, 41, "memscribe-lint: disable=octal"},
    {"slp 010 # memscribe-lint: Disable=octal", 11, 39, "memscribe-lint: disable=octal"},
    {"slp 010 # memscribe-lint:disable= octal", 11, 39, "memscribe-lint: disable=octal"},
    {"ral 1 2 # why; Memscribe-Lint: DISABLE=surplus-argument, octal", 16, 62,
     "memscribe-lint: disable=surplus-argument,octal"},
    {"ral 1 2 ; memscribe-lint disable=surplus-arument", 11, 48, "memscribe-lint: disable=surplus-argument"},
    {"slp 010 # memscribe-lint: disable=", 11, 34, ""},
    {"slp 010 # memscribe-lint: disable= ", 11, 34, ""},
};

class MisspeltSuppressions : public ::testing::TestWithParam<Misspelt> {};

TEST_P(MisspeltSuppressions, AreToldWithTheSpellingThatSilences) {
    const Misspelt& given = GetParam();
    std::vector<Finding> findings = check_script(given.line, line_codes()).findings;
    std::vector<Finding> misspelt;
    for (const Finding& finding : findings) {
        if (finding.code == Code::malformed_suppression) {
            misspelt.push_back(finding);
        }
    }
    ASSERT_EQ(misspelt.size(), 1U) << printable(given.line) << "\n" << listed(findings);
    EXPECT_EQ(misspelt[0].column, given.column);
    EXPECT_EQ(misspelt[0].end_column, given.end_column);
    EXPECT_EQ(misspelt[0].suggestion, given.suggestion);
    // It silences nothing, so the finding it was meant for is still there.
    EXPECT_GT(findings.size(), 1U) << listed(findings);
    if (given.suggestion.empty()) {
        return;
    }
    const std::string mended = given.line.substr(0, misspelt[0].column - 1) + misspelt[0].suggestion +
                               given.line.substr(misspelt[0].end_column);
    const std::vector<Finding> again = check_script(mended, line_codes()).findings;
    EXPECT_TRUE(again.empty()) << mended << "\n" << listed(again);
}

void PrintTo(const Misspelt& given, std::ostream* out) {
    *out << printable(given.line);
}

INSTANTIATE_TEST_SUITE_P(Comments, MisspeltSuppressions, ::testing::ValuesIn(misspelt_suppressions));

TEST(MisspeltSuppressions, LeaveRightSpellingsAndOtherMentionsAlone) {
    for (const std::string line :
         {"slp 010 # memscribe-lint: disable=octal", "slp 010 ;memscribe-lint:disable=octal",
          "slp 010 # memscribe-lint:\tdisable=octal", "wal 1 2 # see memscribe-lint(1) on disabling",
          "wal 1 2 # memscribe-lint enables all codes", "wal 1 2 # MEMSCRIBE LINT: disable=octal"}) {
        const std::vector<Finding> findings = check_script(line, line_codes()).findings;
        EXPECT_TRUE(findings.empty()) << printable(line) << "\n" << listed(findings);
    }
}

}  // namespace
}  // namespace memscribe::lint
