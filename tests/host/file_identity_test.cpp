// A file's identity on the host: one for every name of a file, through a
// hard link and, where the host makes them for anyone, a symbolic link;
// another for another file, and none for a name that is no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/host.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::host {
namespace {

TEST(FileIdentity, IsOneForEveryNameOfAFile) {
    const testing::WorkDirectory work;
    const std::filesystem::path file = work.path() / "a.mem";
    testing::write_file(file, "x\n");
    testing::write_file(work.path() / "b.mem", "x\n");
    std::filesystem::create_hard_link(file, work.path() / "hard.mem");

    const std::optional<FileIdentity> identity = file_identity(file.string());
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(file_identity((work.path() / "hard.mem").string()), identity);
    EXPECT_EQ(file_identity((work.path() / "." / "a.mem").string()), identity);
    EXPECT_NE(file_identity((work.path() / "b.mem").string()), identity);
    EXPECT_EQ(file_identity((work.path() / "missing.mem").string()), std::nullopt);
#ifndef _WIN32
    std::filesystem::create_symlink("a.mem", work.path() / "soft.mem");
    EXPECT_EQ(file_identity((work.path() / "soft.mem").string()), identity);
#endif
}

}  // namespace
}  // namespace memscribe::host
