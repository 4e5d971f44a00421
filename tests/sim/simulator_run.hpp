#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace memscribe::testing {

// A tool's command line, the tool first: a name on PATH or a path into the
// work directory.
using Command = std::vector<std::string>;

// The simulator this run of the tests is for: "icarus", "verilator" or "ghdl".
const std::string& simulator_name();
void choose_simulator(const std::string& name);

// The program a command names: a path into the work directory, or a tool
// found on PATH; empty when there is none.
std::filesystem::path find_program(const std::string& name, const std::filesystem::path& work);

ProgramResult run_command(const Command& command, const std::filesystem::path& work);

// The command and all it printed, for a failing assertion's message.
std::string transcript(const Command& command, const ProgramResult& result);

// The lines of `text`, each without its line end.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace memscribe::testing
