// Converts every script under examples/ and compares the image with the one
// shipped beside it, byte for byte, so the examples users copy from can never
// go stale. The shipped images have LF line ends and stand for the host's
// line end. A script without a shipped image fails too. memscribe-lint is
// quiet on every example: one that shows an edge on purpose says so with a
// suppression comment on that line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::filesystem::path examples_root = MEMSCRIBE_EXAMPLES_DIR;

class ExampleScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleScript, GivesTheShippedImage) {
    const std::string script = GetParam();
    const std::string image = std::filesystem::path(script).replace_extension(".mem").string();
    const std::string script_bytes = read_file(examples_root / script);
    ASSERT_TRUE(std::filesystem::is_regular_file(examples_root / image)) << "no shipped " << image;

    const WorkDirectory work;
    write_file(work.path() / script, script_bytes);
    const ProgramResult result = run_memscribe(work.path(), {script});

    EXPECT_EQ(result.exit_status, host_exit_status(0));
    const FileTree expected{{script, script_bytes},
                            {image, with_host_line_ends(read_file(examples_root / image))}};
    EXPECT_EQ(read_file_tree(work.path()), expected);
}

TEST_P(ExampleScript, HasNoLintFinding) {
    ProgramRun run = memscribe_run(examples_root, {GetParam()});
    run.program = program_path("memscribe-lint");
    const ProgramResult result = run_program(run);
    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, host_exit_status(0));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleScript,
                         ::testing::ValuesIn(sorted_file_names(examples_root, ".stm")),
                         [](const auto& info) { return test_name_of_file(info.param); });

}  // namespace
}  // namespace memscribe::testing
