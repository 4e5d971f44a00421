// Two runs that write one image at the same time, as a.stm and a.txt do when
// a build makes both side by side: the image they leave is the whole image
// of one of them, never words of both.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

struct ScriptAndImage {
    std::string script;
    std::string image;
};

// `lines` ral lines whose operands start at `first`, and the image they give.
ScriptAndImage ral_lines(std::uint64_t first, int lines) {
    ScriptAndImage converted;
    for (int i = 0; i < lines; ++i) {
        const std::uint64_t operand = first + static_cast<std::uint64_t>(i);
        converted.script += "ral " + std::to_string(operand) + "\n";
        converted.image += word_line((operand << 8) | 2);
    }
    converted.image += word_line(0);
    return converted;
}

TEST(SharedImage, RunsOnOneImageAtOnceLeaveOneWholeImage) {
    const WorkDirectory work;
    const ScriptAndImage stm = ral_lines(0, 20000);
    const ScriptAndImage txt = ral_lines(1000000, 20000);
    write_file(work.path() / "a.stm", stm.script);
    write_file(work.path() / "a.txt", txt.script);

    // The second run starts as soon as the first has, and ends before the
    // first is waited for.
    ProgramRun first = memscribe_run(work.path(), {"a.stm"});
    ProgramResult second;
    first.while_running = [&](const std::function<bool()>&) {
        second = run_memscribe(work.path(), {"a.txt"});
    };
    const ProgramResult first_result = run_program(first);

    EXPECT_EQ(first_result.exit_status, 0);
    EXPECT_EQ(second.exit_status, 0);
    const std::string image = read_file(work.path() / "a.mem");
    EXPECT_TRUE(image == with_host_line_ends(stm.image) || image == with_host_line_ends(txt.image))
        << "the image holds " << image.size() << " bytes, not one run's whole image";
}

}  // namespace
}  // namespace memscribe::testing
