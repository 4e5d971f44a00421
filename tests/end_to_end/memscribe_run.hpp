#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace memscribe::testing {

// The name the program is started under in every run, as the banner shows it.
inline const std::string program_name = "memscribe";

// The built program `name` (for example "memscribe-lint"), beside the
// converter under test.
std::filesystem::path program_path(const std::string& name);

// A run of the converter under test in `directory` with the given arguments
// (program name excluded), for a test that needs to set more of it.
ProgramRun memscribe_run(const std::filesystem::path& directory, const std::vector<std::string>& arguments);

// Runs the converter under test in `directory` with the given arguments.
ProgramResult run_memscribe(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                            ConsoleSink console = ConsoleSink::captured);

// The console lines that open every run.
std::string banner(const std::string& input_name, const std::string& output_name);

// The image line of a 40-bit word, spelled by the standard library's bit set
// rather than by the converter's own writer.
std::string word_line(std::uint64_t word);

}  // namespace memscribe::testing
