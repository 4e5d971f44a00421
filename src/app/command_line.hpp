#pragma once

#include <string>
#include <string_view>

namespace memscribe {

// The names a run works with, taken from its command line.
struct RunNames {
    std::string_view program;  // element 0, as the banner shows it
    std::string input;         // element 1, or the default script name
    std::string output;        // derive_output_name(input)
};

// Only elements 0 and 1 are read; the names are used byte for byte.
RunNames names_from_command_line(int argc, const char* const argv[]);

}  // namespace memscribe
