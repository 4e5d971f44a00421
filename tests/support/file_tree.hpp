#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace memscribe::testing {

// Every regular file below a directory, by its path relative to it (with "/"
// between names), with its exact bytes.
using FileTree = std::map<std::string, std::string>;

FileTree read_file_tree(const std::filesystem::path& root);

// Lays the files of `tree` below `root`, creating directories as needed.
void write_file_tree(const std::filesystem::path& root, const FileTree& tree);

// The names of the entries directly in `directory` that `wanted` accepts,
// sorted, so that tests made from them come in a stable order.
std::vector<std::string> sorted_entry_names(
    const std::filesystem::path& directory,
    const std::function<bool(const std::filesystem::directory_entry&)>& wanted);

// The regular files directly in `directory` whose names end in `extension`
// (".stm"), sorted.
std::vector<std::string> sorted_file_names(const std::filesystem::path& directory,
                                           const std::string& extension);

// A test's name for the file `name`: its stem, with each '-' as '_', which
// test names allow.
std::string test_name_of_file(const std::string& name);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace memscribe::testing
