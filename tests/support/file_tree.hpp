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

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace memscribe::testing
