// The README's C++ example is the consumer that the tests build by
// find_package, add_subdirectory and FetchContent, so that what a reader
// copies is known to build and run.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/file_tree.hpp"

namespace memscribe {
namespace {

// The lines of every ```cpp block of a Markdown text, without the fences.
std::string cpp_blocks(std::string_view markdown) {
    std::string code;
    bool in_block = false;
    while (!markdown.empty()) {
        const std::size_t end = markdown.find('\n');
        const std::string_view line = markdown.substr(0, end);
        markdown.remove_prefix(end == std::string_view::npos ? markdown.size() : end + 1);
        if (line.substr(0, 3) == "```") {
            in_block = !in_block && line == "```cpp";
        } else if (in_block) {
            code.append(line).push_back('\n');
        }
    }
    return code;
}

TEST(ReadmeExample, IsTheTestedConsumer) {
    const std::string readme = testing::read_file(MEMSCRIBE_README_FILE);
    const std::string consumer = testing::read_file(MEMSCRIBE_CONSUMER_EXAMPLE);
    ASSERT_FALSE(consumer.empty());
    EXPECT_EQ(cpp_blocks(readme), consumer) << "the README's C++ example is not " MEMSCRIBE_CONSUMER_EXAMPLE;
}

TEST(ReadmeExample, TakesOnlyTheCppBlocks) {
    EXPECT_EQ(cpp_blocks("text\n```cpp\nint a;\n\n```\n```cmake\nx()\n```\n```cpp\nint b;\n```"),
              "int a;\n\nint b;\n");
    EXPECT_EQ(cpp_blocks("```sh\nls\n```\n"), "");
}

}  // namespace
}  // namespace memscribe
