#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace memscribe::fuzzing {

// A second reader of one script line, kept deliberately plain and written
// from the rules alone, for the fuzz target to hold the parser against.
struct ReferenceLine {
    int opcode = 0;
    std::vector<std::int64_t> arguments;
};

ReferenceLine read_reference_line(std::string_view line);

// The words the rules give for a line, in order: none, one, or two for wal.
std::vector<std::uint64_t> reference_words(const ReferenceLine& line);

}  // namespace memscribe::fuzzing
