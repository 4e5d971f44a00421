// memscribe-lint --fix on what only POSIX sets up here (file modes, links,
// a script it may not write), and --diff applied by the real patch and git
// apply, its word lines held to memscribe-dump of the images made before
// and after.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/json_value.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

const std::string slips =
    "; registers\n"
    "wla 0x10 0xA5\n"
    "ral 0x10\n"
    "Wal 0x20 0x1_0\n"
    "wfi 1e3\n"
    "slp 5\n"
    "wal 0x30 0x40 # kept\n"
    "ral0x30\n"
    "slp 08\n";

ProgramResult run_lint(const fs::path& directory, const std::vector<std::string>& arguments) {
    return run_program(companion_run("memscribe-lint", directory, arguments));
}

TEST(LintFixPosix, KeepsTheScriptsMode) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                                 fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec}) {
        const WorkDirectory work;
        write_file(work.path() / "run.stm", slips);
        fs::permissions(work.path() / "run.stm", mode);
        EXPECT_EQ(run_lint(work.path(), {"--fix", "run.stm"}).exit_status, 0);
        EXPECT_NE(read_file(work.path() / "run.stm"), slips);
        EXPECT_EQ(fs::status(work.path() / "run.stm").permissions(), mode);
    }
}

// The link stays a link, and its target, in another folder, is fixed there.
TEST(LintFixPosix, FixesALinksTargetAndKeepsTheLink) {
    const WorkDirectory work;
    fs::create_directory(work.path() / "scripts");
    write_file(work.path() / "scripts" / "real.stm", slips);
    fs::create_symlink("scripts/real.stm", work.path() / "run.stm");
    EXPECT_EQ(run_lint(work.path(), {"--fix", "run.stm"}).exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(work.path() / "run.stm"));
    EXPECT_EQ(fs::read_symlink(work.path() / "run.stm"), "scripts/real.stm");
    EXPECT_EQ(run_lint(work.path(), {"scripts/real.stm"}).exit_status, 0);
    EXPECT_EQ(read_file_tree(work.path() / "scripts").size(), 1U) << "a file left beside the target";
}

// A script that may not be written, or whose folder takes no new file, is
// left as it was, and the run fails; its findings are still told.
TEST(LintFixPosix, RefusesAScriptItCannotWrite) {
    constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms closed_folder = fs::perms::owner_read | fs::perms::owner_exec;
    const struct {
        const char* name;
        fs::perms script_mode;
        fs::perms folder_mode;
        std::string reason;
    } cases[] = {
        {"read-only script", read_only, fs::perms::owner_all, "Permission denied"},
        {"folder without write", fs::perms::owner_read | fs::perms::owner_write, closed_folder,
         "Permission denied"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        const WorkDirectory work;
        const fs::path folder = work.path() / "stim";
        fs::create_directory(folder);
        write_file(folder / "run.stm", slips);
        fs::permissions(folder / "run.stm", refused.script_mode);
        fs::permissions(folder, refused.folder_mode);
        ProgramRun run =
            companion_run("memscribe-lint", work.path(), {"--format=gcc", "--fix", "stim/run.stm"});
        run.honour_file_modes = true;
        const ProgramResult result = run_program(run);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.standard_error,
                  "memscribe-lint: cannot write 'stim/run.stm': " + refused.reason + "\n");
        EXPECT_EQ(read_file(folder / "run.stm"), slips);
        EXPECT_EQ(result.standard_output,
                  run_lint(work.path(), {"--format=gcc", "stim/run.stm"}).standard_output);
        EXPECT_EQ(read_file_tree(folder).size(), 1U);
    }
}

// Runs a tool of the system in `directory` with `input` as its standard
// input; its status.
ProgramResult run_tool(const std::string& tool, const fs::path& directory,
                       const std::vector<std::string>& arguments, const std::string& input) {
    const WorkDirectory input_folder;
    write_file(input_folder.path() / "input", input);
    ProgramRun run;
    run.program = program_on_path(tool);
    run.argv = {tool};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.working_directory = directory;
    run.standard_input_file = input_folder.path() / "input";
    return run_program(run);
}

// Word N of an image, and the script line it comes from, as memscribe-dump
// lists them beside the script.
struct ListedWord {
    std::uint64_t index;
    std::uint64_t value;
};
using WordsByLine = std::map<std::uint64_t, std::vector<ListedWord>>;

WordsByLine words_by_line(const fs::path& directory, const std::string& script) {
    EXPECT_EQ(run_memscribe(directory, {script}).exit_status, 0);
    const ProgramResult listing = run_program(
        companion_run("memscribe-dump", directory, {"--format=json", "--source", script, "run.mem"}));
    const std::optional<JsonValue> document = parse_json(listing.standard_output);
    EXPECT_TRUE(document.has_value()) << listing.standard_output;
    WordsByLine words;
    for (const JsonValue& word : document ? document->array : std::vector<JsonValue>{}) {
        if (word["kind"].string != "end") {
            words[word["script_line"].number].push_back({word["index"].number, word["value"].number});
        }
    }
    return words;
}

std::string spelled(std::uint64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%010llx", static_cast<unsigned long long>(value));
    return text;
}

// What a hunk's "@@" line should say of `lines`, from the dump's listings
// of the image before and after.
std::string words_said(const WordsByLine& before, const WordsByLine& after, std::uint64_t first_line,
                       std::uint64_t lines) {
    std::string said;
    for (std::uint64_t line = first_line; line < first_line + lines; ++line) {
        std::uint64_t first_word = 0;  // the words after the fix before this line
        for (const auto& [earlier, words] : after) {
            first_word += earlier < line ? words.size() : 0;
        }
        const auto words_of = [line](const WordsByLine& listed) {
            const auto found = listed.find(line);
            return found == listed.end() ? std::vector<ListedWord>{} : found->second;
        };
        const std::vector<ListedWord> old_words = words_of(before);
        const std::vector<ListedWord> new_words = words_of(after);
        for (std::size_t at = 0; at < std::max(old_words.size(), new_words.size()); ++at) {
            said += (said.empty() ? "" : ", ") + std::string("word ") + std::to_string(first_word + at) +
                    ": " + (at < old_words.size() ? spelled(old_words[at].value) : "-") + " -> " +
                    (at < new_words.size() ? spelled(new_words[at].value) : "-");
        }
    }
    return said.empty() ? "no word" : said;
}

TEST(LintFixPosix, DiffAppliesWithPatchAndGitApplyAsTheFixAndShowsTheDumpsWords) {
    for (const std::string tool : {"patch", "git"}) {
        if (program_on_path(tool).empty()) {
            GTEST_SKIP() << tool << " is not on PATH: install it (Debian: apt-get install patch git)";
        }
    }
    const std::vector<std::string> scripts = {
        slips,
        // A last line without a line feed, changed, and CR LF lines.
        "wla 1 2\r\nral 1e3\r\nslp 1e3",
        // Lines that give fewer or more words once mended.
        "slp 1\nWAL 0x10 0x20\nral 1\nral 2\nwla 3\n",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        const WorkDirectory work;
        fs::create_directory(work.path() / "stim");
        write_file(work.path() / "stim" / "run.stm", script);
        const ProgramResult diff = run_lint(work.path(), {"--diff", "stim/run.stm"});
        ASSERT_NE(diff.standard_output, "");

        const WorkDirectory fixed;
        write_file_tree(fixed.path(), read_file_tree(work.path()));
        run_lint(fixed.path(), {"--fix", "stim/run.stm"});
        const FileTree wanted = read_file_tree(fixed.path());
        for (const std::vector<std::string>& tool :
             {std::vector<std::string>{"patch", "-p0"}, std::vector<std::string>{"git", "apply", "-p0"}}) {
            const WorkDirectory applied;
            write_file_tree(applied.path(), read_file_tree(work.path()));
            const ProgramResult result =
                run_tool(tool[0], applied.path(), {tool.begin() + 1, tool.end()}, diff.standard_output);
            EXPECT_EQ(result.exit_status, 0)
                << tool[0] << ": " << result.standard_output << result.standard_error;
            EXPECT_EQ(read_file_tree(applied.path()), wanted) << tool[0];
        }

        // Each hunk's words, against the dump of the image before and after.
        const WordsByLine before = words_by_line(work.path() / "stim", "run.stm");
        const WordsByLine after = words_by_line(fixed.path() / "stim", "run.stm");
        const std::regex hunk_head(R"(@@ -(\d+),(\d+) \+\d+,\d+ @@ (.*))");
        std::vector<std::string> lines;
        std::istringstream diff_lines(diff.standard_output);
        for (std::string line; std::getline(diff_lines, line);) {
            lines.push_back(line);
        }
        std::size_t hunks = 0;
        // After the two lines that name the file.
        for (std::size_t at = 2; at < lines.size(); ++at) {
            std::smatch head;
            if (!std::regex_match(lines[at], head, hunk_head)) {
                continue;
            }
            ++hunks;
            // The lines changed are the hunk's '-' lines.
            std::uint64_t removed = 0;
            for (std::size_t body = at + 1; body < lines.size() && lines[body].rfind("@@", 0) != 0; ++body) {
                removed += lines[body].rfind('-', 0) == 0 ? 1 : 0;
            }
            EXPECT_EQ(head[3].str(), words_said(before, after, std::stoull(head[1].str()), removed));
        }
        EXPECT_GT(hunks, 0U);
    }
}

}  // namespace
}  // namespace memscribe::testing
