#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe::lint::testing {

// A script's findings and the command the lint read on each line, checked as
// the program checks it: line by line, each line handed over in chunks of at
// most `chunk_size` bytes, each chunk followed by a line feed.
struct CheckedScript {
    std::vector<Finding> findings;
    std::vector<CompactCommand> commands;
};

CheckedScript check_script(std::string_view script, CodeSet enabled = CodeSet::defaults(),
                           std::size_t chunk_size = std::string::npos);

}  // namespace memscribe::lint::testing
