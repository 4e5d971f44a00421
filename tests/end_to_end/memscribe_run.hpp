#pragma once

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace memscribe::testing {

// The name the program is started under in every run, as the banner shows it.
inline const std::string program_name = "memscribe";

// Runs the converter under test in `directory` with the given arguments
// (program name excluded).
ProgramResult run_memscribe(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                            ConsoleSink console = ConsoleSink::captured);

// The console lines that open every run.
std::string banner(const std::string& input_name, const std::string& output_name);

}  // namespace memscribe::testing
