// Each directory below tests/golden is one run of a program, as data:
//   program   the program's name (optional: no file, the converter)
//   given/    files laid in a fresh working directory before the run (optional)
//   args      the arguments, one per line (optional: no file, no argument)
//   stdin     the bytes to read as standard input (optional: none)
//   stdout    the exact console bytes; the program is started as "memscribe"
//   stderr    the exact bytes of standard error (optional: none at all)
//   status    the status the program returns, for example 0 or -1
//   written/  the files the run creates or changes, with their exact bytes
//             (optional); every other given file must stay as it was, and
//             nothing else may appear
// Expectations are written with LF line ends; on a host whose text streams end
// lines otherwise, each LF of stdout and written/ stands for the host's line
// end. Where a run truly differs by host, a file or directory named with the
// host's suffix ("stdout-win32", "status-win32", "written-win32") takes the
// place of the common one on that host.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::filesystem::path golden_root = MEMSCRIBE_GOLDEN_DIR;

std::vector<std::string> golden_case_names() {
    return sorted_entry_names(
        golden_root, [](const std::filesystem::directory_entry& entry) { return entry.is_directory(); });
}

std::vector<std::string> read_arguments(const std::filesystem::path& path) {
    std::vector<std::string> arguments;
    if (!std::filesystem::exists(path)) {
        return arguments;
    }
    std::istringstream lines(read_file(path));
    for (std::string argument; std::getline(lines, argument);) {
        arguments.push_back(argument);
    }
    return arguments;
}

// The expectation `name` of a case, as it holds on this host.
std::filesystem::path expectation(const std::filesystem::path& case_dir, const std::string& name) {
    const std::filesystem::path host_only = case_dir / (name + "-" MEMSCRIBE_HOST_SUFFIX);
    return std::filesystem::exists(host_only) ? host_only : case_dir / name;
}

class GoldenRun : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, MatchesConsoleStatusAndFiles) {
    const std::filesystem::path case_dir = golden_root / GetParam();
    const FileTree given = read_file_tree(case_dir / "given");
    FileTree expected_files = given;
    for (const auto& [name, bytes] : read_file_tree(expectation(case_dir, "written"))) {
        expected_files[name] = with_host_line_ends(bytes);
    }
    const int expected_status = std::stoi(read_file(expectation(case_dir, "status")));

    const WorkDirectory work;
    write_file_tree(work.path(), given);
    ProgramRun run = memscribe_run(work.path(), read_arguments(case_dir / "args"));
    if (std::filesystem::exists(case_dir / "program")) {
        run.program = program_path(read_arguments(case_dir / "program").at(0));
    }
    if (std::filesystem::exists(case_dir / "stdin")) {
        run.standard_input_file = case_dir / "stdin";
    }
    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.standard_output, with_host_line_ends(read_file(expectation(case_dir, "stdout"))));
    const std::filesystem::path error = expectation(case_dir, "stderr");
    EXPECT_EQ(result.standard_error,
              std::filesystem::exists(error) ? with_host_line_ends(read_file(error)) : "");
    EXPECT_EQ(result.exit_status, host_exit_status(expected_status));
    EXPECT_EQ(read_file_tree(work.path()), expected_files);
}

// A case's name starts with what its program is called for short, so that
// the cases of one program sort together: "convert-" for memscribe itself,
// "lint-" for memscribe-lint.
TEST_P(GoldenRun, IsNamedForItsProgram) {
    const std::filesystem::path case_dir = golden_root / GetParam();
    std::string prefix = "convert-";
    if (std::filesystem::exists(case_dir / "program")) {
        const std::string program = read_arguments(case_dir / "program").at(0);
        const std::string family = "memscribe-";
        ASSERT_EQ(program.substr(0, family.size()), family);
        prefix = program.substr(family.size()) + "-";
    }
    EXPECT_EQ(GetParam().substr(0, prefix.size()), prefix);
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRun, ::testing::ValuesIn(golden_case_names()), test_name);

}  // namespace
}  // namespace memscribe::testing
