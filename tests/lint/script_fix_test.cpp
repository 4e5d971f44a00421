#include "lint/script_fix.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lint/fix_diff.hpp"
#include "lint_test_support.hpp"

namespace memscribe::lint {
namespace {

TEST(ScriptFix, AppliesEachSuggestionThatOverlapsNoOther) {
    const struct {
        std::string script;
        std::string fixed;
    } cases[] = {
        {"wla 0x10 1\n", "wal 0x10 1\n"},
        // Two findings of one line, and lines apart.
        {"wal 0x1_0 1e3\nral 5\nslp 1e3\n", "wal 0x10 1000\nral 5\nslp 1000\n"},
        // A mended keyword shows its arguments, which are then mended too.
        {"Wal 0x20 0x1_0\n", "wal 0x20 0x10\n"},
        // Line ends and a last line without one stay as they were.
        {"wla 1 2\r\nslp 1e3", "wal 1 2\r\nslp 1000"},
        // A suppressed finding is not applied.
        {"slp 1e3 # memscribe-lint: disable=number-stops-early\n",
         "slp 1e3 # memscribe-lint: disable=number-stops-early\n"},
        // The stray byte's blank mends its piece too: applied once.
        {"wal\xC2\xA0"
         "0x2C 1\n",
         "wal 0x2C 1\n"},
        // Nothing to apply: a clean line, a finding with no suggestion.
        {"wal 0x10 0xA5\n", "wal 0x10 0xA5\n"},
        {"wal 0x10 junk\n", "wal 0x10 junk\n"},
        {"", ""},
    };
    for (const auto& given : cases) {
        const std::string fixed = fixed_script(given.script, CodeSet::defaults());
        EXPECT_EQ(fixed, given.fixed) << given.script;
        EXPECT_EQ(fixed_script(fixed, CodeSet::defaults()), fixed) << "fixed again: " << given.script;
    }
}

// Only the codes asked for are applied.
TEST(ScriptFix, AppliesOnlyEnabledCodes) {
    CodeSet keywords_only = CodeSet::none();
    keywords_only.add(Code::unknown_command);
    EXPECT_EQ(fixed_script("wla 1e3\n", keywords_only), "wal 1e3\n");
}

// What is left after a fix has no suggestion that could still be applied.
TEST(ScriptFix, LeavesNoSuggestionThatApplies) {
    const std::string script =
        "wla 0x10 0xA5\nWAL 0x14 1,000\nral0x30\nslp 08\nwal 0x10 8'hA5\nwal 0x10 1;c\nslp 0b1010\n";
    const std::string fixed = fixed_script(script, CodeSet::defaults());
    for (const Finding& finding : testing::check_script(fixed).findings) {
        EXPECT_EQ(finding.suggestion, "") << testing::listed({finding});
    }
}

TEST(FixDiff, GivesOneHunkForEachRunOfChangedLinesWithTheirWords) {
    const std::string before = "# stim\nwla 0x10 1\nral 5\nslp 1e3\nWal 1 2\nslp 1e3";
    const std::string after = fixed_script(before, CodeSet::defaults());
    ASSERT_EQ(after, "# stim\nwal 0x10 1\nral 5\nslp 1000\nwal 1 2\nslp 1000");
    // Word 0 and 1 are line 2's, 2 is line 3's; the last hunk holds two
    // lines, and the script's last line has no line feed.
    EXPECT_EQ(fix_diff("stim.stm", before, after, DiffLineEnds::as_in_script),
              "--- stim.stm\n"
              "+++ stim.stm\n"
              "@@ -2,2 +2,2 @@ word 0: - -> 0x0000001001, word 1: - -> 0x000000010f\n"
              "-wla 0x10 1\n"
              "+wal 0x10 1\n"
              " ral 5\n"
              "@@ -4,3 +4,3 @@ word 3: 0x0000000107 -> 0x000003e807, word 4: - -> 0x0000000101, "
              "word 5: - -> 0x000000020f, word 6: 0x0000000107 -> 0x000003e807\n"
              "-slp 1e3\n"
              "-Wal 1 2\n"
              "-slp 1e3\n"
              "\\ No newline at end of file\n"
              "+slp 1000\n"
              "+wal 1 2\n"
              "+slp 1000\n"
              "\\ No newline at end of file\n");
    EXPECT_EQ(fix_diff("stim.stm", before, before, DiffLineEnds::as_in_script), "");
}

TEST(FixDiff, KeepsLineEndsAndQuotesNamesThatWouldBeMisread) {
    const std::string before = "wla 1\r\nral 2\r\n";
    const std::string after = fixed_script(before, CodeSet::defaults());
    const struct {
        std::string name;
        DiffLineEnds line_ends;
        std::string diff;
    } cases[] = {
        {"a.stm", DiffLineEnds::as_in_script,
         "--- a.stm\n+++ a.stm\n@@ -1,2 +1,2 @@ word 0: - -> 0x0000000101, word 1: - -> 0x000000000f\n"
         "-wla 1\r\n+wal 1\r\n ral 2\r\n"},
        // Written in a text mode that makes each line feed CR LF.
        {"a.stm", DiffLineEnds::text_mode_adds_cr,
         "--- a.stm\n+++ a.stm\n@@ -1,2 +1,2 @@ word 0: - -> 0x0000000101, word 1: - -> 0x000000000f\n"
         "-wla 1\n+wal 1\n ral 2\n"},
        {"my stim\t\"1\".stm", DiffLineEnds::as_in_script,
         "--- \"my stim\\t\\\"1\\\".stm\"\n+++ \"my stim\\t\\\"1\\\".stm\"\n"
         "@@ -1,2 +1,2 @@ word 0: - -> 0x0000000101, word 1: - -> 0x000000000f\n"
         "-wla 1\r\n+wal 1\r\n ral 2\r\n"},
        {"caf\xC3\xA9.stm", DiffLineEnds::as_in_script,
         "--- \"caf\\303\\251.stm\"\n+++ \"caf\\303\\251.stm\"\n"
         "@@ -1,2 +1,2 @@ word 0: - -> 0x0000000101, word 1: - -> 0x000000000f\n"
         "-wla 1\r\n+wal 1\r\n ral 2\r\n"},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(fix_diff(given.name, before, after, given.line_ends), given.diff) << given.name;
    }
}

}  // namespace
}  // namespace memscribe::lint
