// memscribe-dump given --word again and again: the places of every option
// are gathered, then sorted and merged once, so that tens of thousands of
// options take what one list of them takes. POSIX only, as the limit needs
// the host's help to set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/address_space.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

TEST(DumpManyWords, FortyThousandRepeatedWordOptionsListTheirWordsInASmallAddressSpace) {
    if (address_space_is_reserved) {
        GTEST_SKIP() << "the sanitizer runtime needs more address space than the limit";
    }
    constexpr std::uint64_t options = 40000;
    std::string image;
    for (std::uint64_t word = 0; word < 2 * options; ++word) {
        image += word_line(0x1002);
    }
    const WorkDirectory work;
    write_file(work.path() / "run.mem", image + word_line(0));
    // Every other word, the last first, so that no option comes in order.
    std::vector<std::string> arguments;
    for (std::uint64_t option = options; option-- > 0;) {
        arguments.push_back("--word=" + std::to_string(2 * option));
    }
    arguments.emplace_back("run.mem");

    ProgramRun run = companion_run("memscribe-dump", work.path(), arguments);
    run.address_space_limit = std::uintmax_t{32} * 1024 * 1024;
    const ProgramResult result = run_program(run);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    const std::string& listing = result.standard_output;
    EXPECT_EQ(static_cast<std::uint64_t>(std::count(listing.begin(), listing.end(), '\n')), options);
    EXPECT_EQ(listing.substr(0, listing.find('\n') + 1), "     0  0x0000001002  ral   operand 0x00000010\n");
    const std::size_t last = listing.rfind('\n', listing.size() - 2);
    EXPECT_EQ(listing.substr(last + 1), " 79998  0x0000001002  ral   operand 0x00000010\n");
}

}  // namespace
}  // namespace memscribe::testing
