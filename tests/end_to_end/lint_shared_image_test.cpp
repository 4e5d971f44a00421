// memscribe-lint's shared-image by file identity: a script whose image is a
// link to another script's image, under another name, shares that image, as
// the converter would write one through the other. A copy of an image is a
// file of its own.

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

namespace fs = std::filesystem;

// One way to give a second script's image its path: `make` creates `link` from the existing file
// `target`, and `shared` says whether both paths then lead to one file, so that the lint must
// report it.
struct Linked {
    std::string name;
    std::function<void(const fs::path& target, const fs::path& link)> make;
    bool shared;
};

TEST(LintSharedImage, FindsImagesThatAreOneFileUnderTwoNames) {
    std::vector<Linked> ways = {
        {"a hard link",
         [](const fs::path& target, const fs::path& link) { fs::create_hard_link(target, link); }, true},
        {"a copy", [](const fs::path& target, const fs::path& link) { fs::copy_file(target, link); }, false},
    };
#ifndef _WIN32
    // The link holds the bare name `a.mem`, which resolves against the link's own folder, so it
    // works only because both images lie side by side. Windows may refuse symbolic links to an
    // ordinary user.
    ways.push_back(
        {"a symbolic link",
         [](const fs::path& target, const fs::path& link) { fs::create_symlink(target.filename(), link); },
         true});
#endif
    for (const Linked& way : ways) {
        SCOPED_TRACE(way.name);
        const WorkDirectory work;
        write_file(work.path() / "a.stm", "wal 0x10 0xA5\n");
        write_file(work.path() / "b.stm", "ral 0x10\n");
        // The image must exist before `make` runs, as a hard link or a copy needs a file to start
        // from. It is empty, so the copy has equal content too, and only file identity tells the
        // cases apart.
        write_file(work.path() / "a.mem", "");
        way.make(work.path() / "a.mem", work.path() / "b.mem");

        const ProgramResult linted =
            run_program(companion_run("memscribe-lint", work.path(), {"--format=gcc", "a.stm", "b.stm"}));
        // Neither script may give a finding of its own, or the copy would not end with status 0
        // and no output.
        if (!way.shared) {
            EXPECT_EQ(linted.exit_status, host_exit_status(0)) << linted.standard_output;
            EXPECT_EQ(linted.standard_output, "");
            continue;
        }
        EXPECT_EQ(linted.exit_status, host_exit_status(1));
        // Each script gets its own error, in argument order, naming the image by that script's
        // path: `a.mem` for `a.stm`, `b.mem` for `b.stm`, though both are one file.
        EXPECT_EQ(
            linted.standard_output,
            with_host_line_ends("a.stm:1:1: error: shared image: the image 'a.mem' is also the image of "
                                "'b.stm', named in the same run; the later conversion overwrites the "
                                "earlier one's image [shared-image]\n"
                                "b.stm:1:1: error: shared image: the image 'b.mem' is also the image of "
                                "'a.stm', named in the same run; the later conversion overwrites the "
                                "earlier one's image [shared-image]\n"));
    }
}

}  // namespace
}  // namespace memscribe::testing
