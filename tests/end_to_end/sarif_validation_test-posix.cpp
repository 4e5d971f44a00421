// The SARIF logs of memscribe-lint and memscribe-dump --check, validated by
// the SARIF Multitool: the log of every golden lint and dump case, run again
// with --format=sarif, and of scripts and images of random names and bytes,
// all in one run of the validator. Its status is 0 even when a log breaks
// the schema, so a line with ": error " fails the test.
//
// The validator comes from the npm registry; CI installs it into the build's
// folder (.ci/steps/70-sarif) and names it in MEMSCRIBE_SARIF_MULTITOOL, which
// makes it required. Elsewhere the test is skipped where it is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

const fs::path golden_root = MEMSCRIBE_GOLDEN_DIR;

// The validator, and whether the run requires it.
struct Validator {
    fs::path program;
    bool required = false;
};

Validator find_validator() {
    const char* const named = std::getenv("MEMSCRIBE_SARIF_MULTITOOL");
    if (named != nullptr && *named != '\0') {
        return {named, true};
    }
    return {MEMSCRIBE_SARIF_MULTITOOL_DEFAULT, false};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The arguments of a golden case, set to give a SARIF log: without the
// options that choose another output, and for memscribe-dump with --check.
std::vector<std::string> sarif_arguments(const std::string& program, const std::vector<std::string>& given) {
    std::vector<std::string> arguments = {"--format=sarif"};
    bool check = false;
    for (std::size_t at = 0; at < given.size(); ++at) {
        const std::string& argument = given[at];
        const bool valued = argument == "--format" || argument == "--word";
        if (valued || argument.rfind("--format=", 0) == 0 || argument.rfind("--word=", 0) == 0 ||
            argument == "--script" || argument == "--fix" || argument == "--diff") {
            at += valued ? 1 : 0;
            continue;
        }
        check = check || argument == "--check";
        arguments.push_back(argument);
    }
    if (program == "memscribe-dump" && !check) {
        arguments.insert(arguments.begin(), "--check");
    }
    return arguments;
}

class SarifLogs {
public:
    // Keeps the log a run wrote, when it wrote one.
    void keep(const ProgramResult& result, const std::string& what) {
        if (result.standard_output.rfind("{\n", 0) != 0) {
            return;
        }
        const fs::path log = folder_.path() / (std::to_string(names_.size()) + ".sarif");
        write_file(log, result.standard_output);
        names_.push_back(what);
    }

    const fs::path& folder() const { return folder_.path(); }
    const std::vector<std::string>& names() const { return names_; }

private:
    WorkDirectory folder_;
    std::vector<std::string> names_;  // what made each log, by its number
};

void keep_golden_logs(SarifLogs& logs) {
    for (const std::string& name :
         sorted_entry_names(golden_root, [](const auto& entry) { return entry.is_directory(); })) {
        const fs::path case_dir = golden_root / name;
        if (!fs::exists(case_dir / "program")) {
            continue;
        }
        const std::string program = lines_of(read_file(case_dir / "program")).at(0);
        const std::vector<std::string> given = fs::exists(case_dir / "args")
                                                   ? lines_of(read_file(case_dir / "args"))
                                                   : std::vector<std::string>{};
        const WorkDirectory work;
        write_file_tree(work.path(), read_file_tree(case_dir / "given"));
        ProgramRun run = companion_run(program, work.path(), sarif_arguments(program, given));
        if (fs::exists(case_dir / "stdin")) {
            run.standard_input_file = case_dir / "stdin";
        }
        logs.keep(run_program(run), name);
    }
}

// Scripts and images of random names and bytes, with the words and pieces
// the programs know mixed in, so that findings of every kind come.
void keep_random_logs(SarifLogs& logs) {
    std::mt19937 random(20261231);
    const std::vector<std::string> pieces = {"wal",
                                             "ral",
                                             "wfi",
                                             "slp",
                                             "Wal",
                                             "0x10",
                                             "1e3",
                                             "8'hA5",
                                             "#",
                                             ";",
                                             "//",
                                             " ",
                                             "\t",
                                             "\r",
                                             "\n",
                                             "\xC2\xA0",
                                             "\xFF",
                                             "\xEF\xBB\xBF",
                                             "0000000000000000000000000000000000000001\n",
                                             "0",
                                             "1"};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(1, 60);
    const auto random_bytes = [&](int count) {
        std::string text;
        for (int at = 0; at < count; ++at) {
            text += at % 3 == 0 ? std::string(1, static_cast<char>(byte(random))) : pieces[piece(random)];
        }
        return text;
    };
    for (int run = 0; run < 40; ++run) {
        std::string name = "s";
        for (int at = length(random) % 12; at > 0; --at) {
            const char next = static_cast<char>(byte(random));
            name.push_back(next == '/' ? '%' : next);
        }
        const WorkDirectory work;
        write_file(work.path() / (name + ".stm"), random_bytes(length(random)));
        write_file(work.path() / (name + ".mem"), random_bytes(length(random)));
        const std::string what = "random run " + std::to_string(run);
        logs.keep(run_program(
                      companion_run("memscribe-lint", work.path(), {"--format=sarif", "--", name + ".stm"})),
                  what);
        logs.keep(run_program(companion_run("memscribe-dump", work.path(),
                                            {"--check", "--format=sarif", "--", name + ".mem"})),
                  what);
        logs.keep(run_program(companion_run(
                      "memscribe-dump", work.path(),
                      {"--check", "--format=sarif", "--source", name + ".stm", "--", name + ".mem"})),
                  what);
    }
}

TEST(SarifValidation, EveryLogValidates) {
    const Validator validator = find_validator();
    if (::access(validator.program.c_str(), X_OK) != 0) {
        if (validator.required) {
            FAIL() << "the SARIF Multitool is not at " << validator.program;
        }
        GTEST_SKIP()
            << "the SARIF Multitool is not installed: npm install --prefix <build folder>/sarif-multitool "
               "@microsoft/sarif-multitool, or name it in MEMSCRIBE_SARIF_MULTITOOL";
    }
    SarifLogs logs;
    keep_golden_logs(logs);
    keep_random_logs(logs);
    // The golden cases hold findings of every kind; most give a log.
    ASSERT_GT(logs.names().size(), 100U);

    ProgramRun run;
    run.program = validator.program;
    run.argv = {"sarif-multitool", "validate"};
    for (std::size_t number = 0; number < logs.names().size(); ++number) {
        run.argv.push_back(std::to_string(number) + ".sarif");
    }
    run.working_directory = logs.folder();
    const ProgramResult result = run_program(run);
    ASSERT_EQ(result.exit_status, 0) << result.standard_output << result.standard_error;
    EXPECT_NE(result.standard_output.find(std::to_string(logs.names().size()) + " files scanned"),
              std::string::npos)
        << result.standard_output;
    for (const std::string& line : lines_of(result.standard_output + result.standard_error)) {
        if (line.find(": error ") == std::string::npos) {
            continue;
        }
        std::smatch log;
        const bool numbered = std::regex_search(line, log, std::regex(R"((\d+)\.sarif\()"));
        ADD_FAILURE() << (numbered ? logs.names().at(std::stoul(log[1].str())) : "") << ": " << line;
    }
}

}  // namespace
}  // namespace memscribe::testing
