#pragma once

#include <cstdint>
#include <functional>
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

// A run of the companion program `name` ("memscribe-dump", "memscribe-lint")
// in `directory` with the given arguments.
ProgramRun companion_run(const std::string& name, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments);

// Runs the converter under test in `directory` with the given arguments.
ProgramResult run_memscribe(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                            ConsoleSink console = ConsoleSink::captured);

// The console lines that open every run.
std::string banner(const std::string& input_name, const std::string& output_name);

// Watches a run that should be waiting for a lock on its image that the test
// holds: waits (ten seconds at the most) until the run's console, a file,
// holds `console_so_far`, then looks on for a while. True when the run got
// that far and all the while neither ended, nor wrote more to its console,
// nor changed the image from `image_before`.
bool waits_without_touching_the_image(const std::function<bool()>& has_exited,
                                      const std::filesystem::path& console_file,
                                      const std::string& console_so_far, const std::filesystem::path& image,
                                      const std::string& image_before);

// The image line of a 40-bit word, spelled by the standard library's bit set
// rather than by the converter's own writer.
std::string word_line(std::uint64_t word);

}  // namespace memscribe::testing
