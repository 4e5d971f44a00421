// Vim's syntax for scripts, misc/vim/syntax/memscribe.vim, colours a script
// as the converter and the lint read it: lines made from the command table
// and the script's byte facts go through a real Vim, which says the syntax
// group of every byte, and each must be the one that the reading gives.
// Without Vim the test is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/script/lint_suppression.hpp"
#include "memscribe/script/script_bytes.hpp"
#include "support/file_tree.hpp"
#include "support/printable.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view none = "-";
constexpr std::string_view command_group = "memscribeCommand";
constexpr std::string_view unknown_group = "memscribeUnknownCommand";
constexpr std::string_view number_group = "memscribeNumber";
constexpr std::string_view comment_group = "memscribeComment";
constexpr std::string_view directive_group = "memscribeLintDirective";
constexpr std::string_view malformed_group = "memscribeLintMalformed";

// A line built piece by piece, with the group each of its bytes should get.
struct ColouredLine {
    std::string text;
    std::vector<std::string> groups;

    ColouredLine& add(std::string_view piece, std::string_view group) {
        text.append(piece);
        groups.insert(groups.end(), piece.size(), std::string(group));
        return *this;
    }
};

// The groups Vim gives each byte of each line of `script`, "-" for none.
std::vector<std::vector<std::string>> vim_groups(const fs::path& vim, const std::string& script) {
    const WorkDirectory work;
    {
        std::ofstream(work.path() / "colours.stm", std::ios::binary) << script;
        std::ofstream(work.path() / "groups.vim", std::ios::binary) << R"(edit colours.stm
let s:out = [&filetype]
for s:line in range(1, line('$'))
    let s:groups = []
    for s:column in range(1, col([s:line, '$']) - 1)
        let s:name = synIDattr(synID(s:line, s:column, 1), 'name')
        call add(s:groups, empty(s:name) ? '-' : s:name)
    endfor
    call add(s:out, join(s:groups, ' '))
endfor
call writefile(s:out, 'groups')
qall!
)";
    }
    ProgramRun run;
    run.program = vim;
    // A Vim without any setup of its own but misc/vim on its runtime path.
    const std::string runtime_path = std::string("set runtimepath^=") + MEMSCRIBE_VIM_DIR;
    run.argv = {"vim", "-u", "NONE", "-i", "NONE", "-N", "-es", "--cmd", runtime_path};
    for (const char* command : {"filetype plugin on", "syntax on", "source groups.vim"}) {
        run.argv.insert(run.argv.end(), {"-c", command});
    }
    run.working_directory = work.path();
    run_program(run);

    std::vector<std::vector<std::string>> lines;
    const std::string written = read_file(work.path() / "groups");
    std::string_view rest = written;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::vector<std::string> groups;
        std::string_view line = rest.substr(0, end);
        while (!line.empty()) {
            const std::size_t gap = std::min(line.find(' '), line.size());
            groups.emplace_back(line.substr(0, gap));
            line.remove_prefix(std::min(gap + 1, line.size()));
        }
        lines.push_back(groups);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
}

// "wal 0x1F -7 # note" for every keyword, with each separator between its
// pieces, and a comment after each comment mark.
std::vector<ColouredLine> command_lines() {
    std::vector<ColouredLine> lines;
    for (const CommandEntry& command : commands) {
        for (const char separator : separator_bytes) {
            const std::string_view blank(&separator, 1);
            lines.push_back(ColouredLine{}
                                .add(blank, none)
                                .add(command.keyword, command_group)
                                .add(blank, none)
                                .add("0x1F", number_group)
                                .add(blank, none)
                                .add("-7", number_group));
        }
        for (const char mark : comment_marks) {
            lines.push_back(ColouredLine{}
                                .add(command.keyword, command_group)
                                .add(" ", none)
                                .add("1", number_group)
                                .add(" ", none)
                                .add(std::string(1, mark) + " note", comment_group));
        }
    }
    return lines;
}

// Each ASCII byte between a keyword and a number: a separator parts them,
// any other byte, a comment mark too, makes one piece of them, which is no
// command. And after a keyword, signs and hex marks make numbers, and a
// comment mark inside a piece opens no comment.
std::vector<ColouredLine> byte_lines() {
    std::vector<ColouredLine> lines;
    const std::string_view keyword = commands.front().keyword;
    const auto after_keyword = [&](const std::string& piece, std::string_view group) {
        lines.push_back(ColouredLine{}.add(keyword, command_group).add(" ", none).add(piece, group));
    };
    for (int value = 1; value < 0x80; ++value) {
        const char byte = static_cast<char>(value);
        if (byte == '\n') {
            continue;
        }
        if (is_separator(byte)) {
            lines.push_back(ColouredLine{}
                                .add(keyword, command_group)
                                .add(std::string(1, byte), none)
                                .add("1", number_group));
        } else {
            lines.push_back(ColouredLine{}.add(std::string(keyword) + byte + "1", unknown_group));
        }
        if (is_sign(byte)) {
            after_keyword(std::string(1, byte) + "5", number_group);
        }
        if (is_hex_mark(byte)) {
            after_keyword(std::string("0") + byte + "A5", number_group);
        }
        if (is_comment_mark(byte)) {
            after_keyword(std::string("0x10") + byte + "x", none);
        }
    }
    return lines;
}

// The line "wal 1 " + a comment, as the syntax should colour it: the bytes
// [begin, end) of the line in `marked`, the rest of the comment as comment.
ColouredLine comment_with_mark(const std::string& line, std::size_t begin, std::size_t end,
                               std::string_view marked) {
    return ColouredLine{}
        .add("wal", command_group)
        .add(" ", none)
        .add("1", number_group)
        .add(" ", none)
        .add(line.substr(6, begin - 6), comment_group)
        .add(line.substr(begin, end - begin), marked)
        .add(line.substr(end), comment_group);
}

// Suppression comments whose last name is no code, so that the lint tells
// where it read that name to end: the directive's colour runs from its start
// to there and no further.
std::vector<ColouredLine> suppression_lines() {
    const std::string directive(lint_suppression::directive);
    const std::string disable(lint_suppression::disable);
    const std::vector<std::string> comments = {
        "# " + directive + " " + disable + "octal, becau5e",
        "# " + directive + " " + disable + "octal,oops tail",
        "; " + directive + "\t" + disable + "zero-data-word,\t\vnope-x trailing words",
        "# see " + directive + disable + "bogus,  x, y z",
    };
    std::vector<ColouredLine> lines;
    for (const std::string& comment : comments) {
        const std::string line = "wal 1 " + comment;
        const lint::testing::CheckedScript checked =
            lint::testing::check_script(line + "\n", lint::CodeSet::all());
        std::uint64_t end = 0;
        for (const lint::Finding& finding : checked.findings) {
            if (finding.code == lint::Code::unknown_code) {
                end = std::max(end, finding.end_column);
            }
        }
        EXPECT_NE(end, 0U) << "the lint reads no unknown code in '" << line << "'";
        const std::size_t begin = line.find(directive);
        lines.push_back(comment_with_mark(line, begin, end, directive_group));
    }
    return lines;
}

// Comments that look like suppressions and are none: the syntax marks what
// the lint's malformed-suppression finding spans, and no byte more.
std::vector<ColouredLine> malformed_suppression_lines() {
    const std::vector<std::string> comments = {
        "# MEMSCRIBE-LINT: disable=octal",
        "# why; memscribe-lint disable = octal tail",
        "; Memscribe-Lint:Disable=octal, stray-byte x",
        "# memscribe-lint: disable=",
        "# memscribe-lint: disable= octal,",
    };
    std::vector<ColouredLine> lines;
    for (const std::string& comment : comments) {
        const std::string line = "wal 1 " + comment;
        const lint::testing::CheckedScript checked =
            lint::testing::check_script(line + "\n", lint::CodeSet::all());
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        for (const lint::Finding& finding : checked.findings) {
            if (finding.code == lint::Code::malformed_suppression) {
                begin = finding.column - 1;
                end = finding.end_column;
            }
        }
        EXPECT_NE(end, 0U) << "the lint reads no malformed suppression in '" << line << "'";
        lines.push_back(comment_with_mark(line, begin, end, malformed_group));
    }
    return lines;
}

// The syntax's keywords are the table's, none more: the lines above colour
// only those the table has.
TEST(VimSyntax, KnowsTheKeywordsOfTheTable) {
    const std::string syntax = read_file(fs::path(MEMSCRIBE_VIM_DIR) / "syntax" / "memscribe.vim");
    const std::string_view start = "syntax match memscribeCommand /^[ \\t\\x0b\\x0c\\r]*\\zs\\(";
    const std::size_t begin = syntax.find(start);
    ASSERT_NE(begin, std::string::npos) << "no pattern of memscribeCommand in the form this test reads";
    const std::size_t end = syntax.find("\\)", begin + start.size());
    std::string_view alternatives =
        std::string_view(syntax).substr(begin + start.size(), end - begin - start.size());
    std::set<std::string> keywords;
    while (!alternatives.empty()) {
        const std::size_t bar = std::min(alternatives.find("\\|"), alternatives.size());
        keywords.emplace(alternatives.substr(0, bar));
        alternatives.remove_prefix(std::min(bar + 2, alternatives.size()));
    }
    std::set<std::string> expected;
    for (const CommandEntry& command : commands) {
        expected.emplace(command.keyword);
    }
    EXPECT_EQ(keywords, expected);
}

TEST(VimSyntax, ColoursEachByteAsTheScriptIsRead) {
    const fs::path vim = program_on_path("vim");
    if (vim.empty()) {
        GTEST_SKIP() << "vim is not on the PATH";
    }
    std::vector<ColouredLine> lines;
    for (const auto& part :
         {command_lines(), byte_lines(), suppression_lines(), malformed_suppression_lines()}) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    std::string script;
    for (const ColouredLine& line : lines) {
        script.append(line.text).push_back('\n');
    }
    const std::vector<std::vector<std::string>> got = vim_groups(vim, script);
    ASSERT_EQ(got.size(), lines.size() + 1) << "Vim gave a line for each line and the filetype first";
    ASSERT_EQ(got.front(), std::vector<std::string>{"memscribe"});
    for (std::size_t index = 0; index < lines.size(); ++index) {
        EXPECT_EQ(got[index + 1], lines[index].groups)
            << "line " << index + 1 << ": " << printable(lines[index].text);
    }
}

}  // namespace
}  // namespace memscribe::testing
