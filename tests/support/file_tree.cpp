/*
 * Moves whole directory trees between disk and an in-memory map, and lists directory entries in a
 * stable order. Reading and writing a tree both go file by file through read_file and write_file,
 * which work in binary mode, so bytes survive a round trip unchanged. Failures to open or write a
 * file surface as exceptions.
 */
#include "support/file_tree.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace memscribe::testing {

// A root that does not exist gives an empty tree, not an error. Directories leave no entry of
// their own, so an empty one does not show in the result.
FileTree read_file_tree(const std::filesystem::path& root) {
    FileTree tree;
    if (!std::filesystem::exists(root)) {
        return tree;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // The generic form has "/" on every host, so a file b in directory a has the key "a/b"
            // on Windows too.
            tree[entry.path().lexically_relative(root).generic_string()] = read_file(entry.path());
        }
    }
    return tree;
}

// Files already below the root that the tree does not name stay as they are.
void write_file_tree(const std::filesystem::path& root, const FileTree& tree) {
    for (const auto& [name, bytes] : tree) {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        write_file(path, bytes);
    }
}

std::vector<std::string> sorted_entry_names(
    const std::filesystem::path& directory,
    const std::function<bool(const std::filesystem::directory_entry&)>& wanted) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (wanted(entry)) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> sorted_file_names(const std::filesystem::path& directory,
                                           const std::string& extension) {
    return sorted_entry_names(directory, [&](const std::filesystem::directory_entry& entry) {
        return entry.is_regular_file() && entry.path().extension() == extension;
    });
}

std::string test_name_of_file(const std::string& name) {
    // Only the last extension goes: "read-only.stm" becomes "read_only".
    std::string test_name = std::filesystem::path(name).stem().string();
    std::replace(test_name.begin(), test_name.end(), '-', '_');
    return test_name;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed write to light, since the stream's destructor would swallow
    // it. A failed open is caught here as well, because the stream is then already in a failed
    // state.
    if (!stream.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace memscribe::testing
