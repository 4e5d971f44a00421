// memscribe-lint --fix and --diff, run as a user runs them: on a copy of
// every golden lint case, the fix leaves nothing that a suggestion could
// mend and a second fix changes nothing; a fix keeps the script's line ends,
// reports what remains as the lint does, and leaves alone what it cannot
// mend; --diff changes no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/json_value.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::filesystem::path golden_root = MEMSCRIBE_GOLDEN_DIR;

ProgramResult run_lint(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    return run_program(companion_run("memscribe-lint", directory, arguments));
}

// A golden lint case's given files, and the scripts its arguments name.
struct LintCase {
    std::string name;
    FileTree given;
    std::vector<std::string> scripts;
};

std::vector<LintCase> golden_lint_cases() {
    std::vector<LintCase> cases;
    for (const std::string& name : sorted_entry_names(golden_root, [](const auto& entry) {
             return entry.is_directory() && entry.path().filename().string().rfind("lint-", 0) == 0;
         })) {
        const std::filesystem::path case_dir = golden_root / name;
        LintCase lint_case{name, read_file_tree(case_dir / "given"), {}};
        if (std::filesystem::exists(case_dir / "args")) {
            std::istringstream arguments(read_file(case_dir / "args"));
            for (std::string argument; std::getline(arguments, argument);) {
                // A given file, or a folder of them, that the run names.
                const bool given = std::any_of(lint_case.given.begin(), lint_case.given.end(),
                                               [&](const auto& file) { return file.first == argument; });
                if (given) {
                    lint_case.scripts.push_back(argument);
                }
            }
        }
        if (!lint_case.scripts.empty()) {
            cases.push_back(std::move(lint_case));
        }
    }
    return cases;
}

std::vector<std::string> with_options(std::vector<std::string> options,
                                      const std::vector<std::string>& scripts) {
    options.insert(options.end(), scripts.begin(), scripts.end());
    return options;
}

// The findings of a JSON report that carry a suggestion.
std::vector<std::string> suggested(const std::string& json) {
    std::vector<std::string> found;
    const std::optional<JsonValue> document = parse_json(json);
    EXPECT_TRUE(document.has_value()) << json;
    for (const JsonValue& finding : document ? document->array : std::vector<JsonValue>{}) {
        if (finding["suggestion"].kind != JsonValue::Kind::null) {
            found.push_back(finding["file"].string + ":" + std::to_string(finding["line"].number) + " " +
                            finding["code"].string);
        }
    }
    return found;
}

TEST(LintFix, LeavesEveryGoldenCaseWithNothingToMendAndAgainChangesNothing) {
    for (const LintCase& lint_case : golden_lint_cases()) {
        SCOPED_TRACE(lint_case.name);
        const WorkDirectory work;
        write_file_tree(work.path(), lint_case.given);
        const ProgramResult fixed = run_lint(work.path(), with_options({"--fix"}, lint_case.scripts));
        const FileTree after_fix = read_file_tree(work.path());

        // What --fix reports is what the lint reports of the fixed scripts.
        const ProgramResult linted = run_lint(work.path(), lint_case.scripts);
        EXPECT_EQ(fixed.standard_output, linted.standard_output);
        EXPECT_EQ(fixed.exit_status, linted.exit_status);
        EXPECT_EQ(fixed.standard_error, "");
        const ProgramResult json = run_lint(work.path(), with_options({"--format=json"}, lint_case.scripts));
        EXPECT_EQ(suggested(json.standard_output), std::vector<std::string>{}) << json.standard_output;

        const ProgramResult again = run_lint(work.path(), with_options({"--fix"}, lint_case.scripts));
        EXPECT_EQ(again.exit_status, fixed.exit_status);
        EXPECT_EQ(read_file_tree(work.path()), after_fix);
        // --diff of a fixed script shows nothing.
        const ProgramResult diff = run_lint(work.path(), with_options({"--diff"}, lint_case.scripts));
        EXPECT_EQ(diff.standard_output, "");
        EXPECT_EQ(diff.exit_status, fixed.exit_status);
    }
}

TEST(LintFix, KeepsLineEndsAndReportsWhatRemains) {
    const struct {
        std::string script;
        std::string fixed;
        int status;
    } cases[] = {
        {"wla 0x10 1\r\nslp 1e3\r\n", "wal 0x10 1\r\nslp 1000\r\n", 0},
        {"# run\nWal 0x10 1\nslp 1e3", "# run\nwal 0x10 1\nslp 1000", 0},
        {"wla 0x10 1\r\nslp 1e3\n", "wal 0x10 1\r\nslp 1000\n", 0},
        // A finding without a suggestion remains.
        {"wla 0x10 junk\n", "wal 0x10 junk\n", 1},
    };
    for (const auto& given : cases) {
        const WorkDirectory work;
        write_file(work.path() / "run.stm", given.script);
        const ProgramResult fixed = run_lint(work.path(), {"--format=gcc", "--fix", "run.stm"});
        EXPECT_EQ(fixed.exit_status, host_exit_status(given.status)) << given.script;
        EXPECT_EQ(read_file(work.path() / "run.stm"), given.fixed);
        EXPECT_EQ(fixed.standard_output, run_lint(work.path(), {"--format=gcc", "run.stm"}).standard_output);
        // Nothing but the script, and no file left beside it.
        EXPECT_EQ(read_file_tree(work.path()).size(), 1U);
    }
}

TEST(LintFix, LeavesAScriptWithNothingToApplyUntouched) {
    for (const std::string script : {"wal 0x10 0xA5\n", "wal 0x10 junk\n", "ral 99999999999999999999\n"}) {
        const WorkDirectory work;
        const std::filesystem::path path = work.path() / "run.stm";
        write_file(path, script);
        const auto written_at = std::filesystem::last_write_time(path) - std::chrono::hours(24);
        std::filesystem::last_write_time(path, written_at);
        const ProgramResult diff = run_lint(work.path(), {"--diff", "run.stm"});
        const ProgramResult fixed = run_lint(work.path(), {"--fix", "run.stm"});
        EXPECT_EQ(read_file(path), script);
        EXPECT_EQ(std::filesystem::last_write_time(path), written_at) << "the script was written again";
        EXPECT_EQ(diff.standard_output, "");
        EXPECT_EQ(fixed.exit_status, run_lint(work.path(), {"run.stm"}).exit_status);
    }
}

// --diff changes no file; the findings that remain go to standard error.
TEST(LintFix, DiffChangesNoFile) {
    const WorkDirectory work;
    write_file(work.path() / "run.stm", "wla 0x10 junk\n");
    const FileTree before = read_file_tree(work.path());
    const ProgramResult diff = run_lint(work.path(), {"--diff", "--format=gcc", "run.stm"});
    EXPECT_EQ(read_file_tree(work.path()), before);
    EXPECT_EQ(diff.exit_status, host_exit_status(1));
    EXPECT_EQ(diff.standard_output,
              with_host_line_ends("--- run.stm\n+++ run.stm\n"
                                  "@@ -1,1 +1,1 @@ word 0: - -> 0x0000001001, word 1: - -> 0x000000000f\n"
                                  "-wla 0x10 junk\n+wal 0x10 junk\n"));
    EXPECT_EQ(diff.standard_error,
              with_host_line_ends("run.stm:1:10: warning: not a number: 'junk' has no leading number and "
                                  "reads as 0 [not-a-number]\n"));
}

}  // namespace
}  // namespace memscribe::testing
