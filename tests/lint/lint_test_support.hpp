#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe::lint::testing {

// A script's findings and the command the lint read on each line, checked as
// the program checks it: read from a file through the read loop, with a
// buffer of `buffer_size` bytes (at most the program's), so that a smaller
// one cuts the lines at more places.
struct CheckedScript {
    std::vector<Finding> findings;
    std::vector<CompactCommand> commands;
};

CheckedScript check_script(std::string_view script, CodeSet enabled = CodeSet::defaults(),
                           std::size_t buffer_size = std::string::npos);

// The findings, one a line, as "code line:column-end message", for a failure
// message.
std::string listed(const std::vector<Finding>& findings);

}  // namespace memscribe::lint::testing
