// memscribe-lint's suggestions against the real converter: a script of
// numbers written as other tools write them is linted, every suggestion of
// its JSON report is applied, and memscribe must turn the mended script into
// the same image as a script that spells each value meant in decimal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

// Each line as the engineer wrote it, as it means, in decimal, and how many
// suggestions mend it.
struct Slip {
    std::string written;
    std::string meant;
    std::size_t suggestions;
};

const Slip slips[] = {
    {"wal 8'hA5 16#A5#", "wal 165 165", 2},
    {"ral DEADBEEF", "ral 3735928559", 1},
    {"wfi A5h", "wfi 165", 1},
    {"slp $A5", "slp 165", 1},
    {"wal 0x10 x\"A5\"", "wal 16 165", 1},
    {"wal 1,000 2", "wal 1000 2", 1},
    {"wal 32'd10 4'b1010 8'sh7F", "wal 10 10 127", 3},
    {"ral %1010", "ral 10", 1},
    {"ral 8#17#", "ral 15", 1},
    {"ral 1e3", "ral 1000", 1},
    {"ral 0x0000_0001", "ral 1", 1},
    {"wal 'hA5 16'HDE_AD 8'shFF", "wal 165 57005 -1", 3},
    {"wal 2#1010# X\"a5\" b\"1010\"", "wal 10 165 10", 3},
    {"wal o\"17\" 0A5h A5", "wal 15 165 165", 3},
    {"ral ff", "ral 255", 1},
    // BASIC, Python and C++ forms, fill literals and commas.
    {"wal &HA5 &O245 &B1010", "wal 165 165 10", 3},
    {"ral 0o245", "ral 165", 1},
    {"wal 0xA5'A5 1'000", "wal 42405 1000", 2},
    {"wal 0x10 '1 '1", "wal 16 4294967295 255", 2},
    {"wal '0 '1", "wal 0 4294967295", 2},
    {"wal 0x4000300C,0x07", "wal 1073754124 7", 1},
    {"wal 0x10, 0xA5", "wal 16 165", 1},
    {"wal(0x10, 0xA5)", "wal 16 165", 1},
    // Comments from other languages and assemblers.
    {"wal 0x10 0xA5 // write", "wal 16 165", 1},
    {"wal 0x10 0xA5 -- write", "wal 16 165", 1},
    {"wal 0x10 0xA5 /* write */", "wal 16 165", 1},
    {"// a C comment", "", 1},
    {"rem a BASIC remark", "", 1},
    {"wal #$10 #$A5", "wal 16 165", 1},
    {"wal 0x10 #$A5 #$3", "wal 16 165 3", 1},
    {"slp 5 # MEMSCRIBE-LINT: disable=octal", "slp 5", 1},
};

// The suggestions of a JSON report, in order: line, columns and text. The
// lint writes one finding an object on its own line, and these suggestions
// hold no quote or backslash.
struct Suggestion {
    std::size_t line;
    std::size_t column;
    std::size_t end_column;
    std::string text;
};

std::vector<Suggestion> suggestions_in(const std::string& json) {
    const std::regex finding(
        R"re("line": (\d+), "column": (\d+), "end_column": (\d+).*"suggestion": "([^"\\]*)")re");
    std::vector<Suggestion> found;
    for (auto match = std::sregex_iterator(json.begin(), json.end(), finding);
         match != std::sregex_iterator(); ++match) {
        found.push_back(Suggestion{std::stoul((*match)[1]), std::stoul((*match)[2]), std::stoul((*match)[3]),
                                   (*match)[4]});
    }
    return found;
}

TEST(LintSuggestions, ConvertToTheValuesMeant) {
    const WorkDirectory work;
    std::vector<std::string> lines;
    std::string meant;
    for (const Slip& slip : slips) {
        lines.push_back(slip.written);
        meant += slip.meant + "\n";
    }
    std::string written;
    for (const std::string& line : lines) {
        written += line + "\n";
    }
    write_file(work.path() / "written.stm", written);
    write_file(work.path() / "meant.stm", meant);

    const ProgramResult linted =
        run_program(companion_run("memscribe-lint", work.path(), {"--format=json", "written.stm"}));
    EXPECT_EQ(linted.exit_status, host_exit_status(1)) << linted.standard_error;
    const std::vector<Suggestion> suggestions = suggestions_in(linted.standard_output);
    std::size_t expected = 0;
    for (const Slip& slip : slips) {
        expected += slip.suggestions;
    }
    ASSERT_EQ(suggestions.size(), expected) << linted.standard_output;
    // Applied from the last on each line, so that earlier columns stay put.
    for (auto suggestion = suggestions.rbegin(); suggestion != suggestions.rend(); ++suggestion) {
        std::string& line = lines.at(suggestion->line - 1);
        line.replace(suggestion->column - 1, suggestion->end_column - suggestion->column + 1,
                     suggestion->text);
    }
    std::string mended;
    for (const std::string& line : lines) {
        mended += line + "\n";
    }
    write_file(work.path() / "mended.stm", mended);

    const ProgramResult again = run_program(companion_run("memscribe-lint", work.path(), {"mended.stm"}));
    EXPECT_EQ(again.exit_status, host_exit_status(0)) << mended << again.standard_output;
    EXPECT_EQ(run_memscribe(work.path(), {"mended.stm"}).exit_status, 0);
    EXPECT_EQ(run_memscribe(work.path(), {"meant.stm"}).exit_status, 0);
    EXPECT_EQ(read_file(work.path() / "mended.mem"), read_file(work.path() / "meant.mem")) << mended;
}

}  // namespace
}  // namespace memscribe::testing
