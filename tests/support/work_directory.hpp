#pragma once

#include <filesystem>

namespace memscribe::testing {

// A fresh, empty directory of its own, removed with everything in it when the
// object goes.
class WorkDirectory {
public:
    WorkDirectory();
    ~WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace memscribe::testing
