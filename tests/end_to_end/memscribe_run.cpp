#include "end_to_end/memscribe_run.hpp"

#include <bitset>

namespace memscribe::testing {

std::filesystem::path program_path(const std::string& name) {
    return std::filesystem::path(MEMSCRIBE_EXECUTABLE).parent_path() / (name + MEMSCRIBE_EXECUTABLE_SUFFIX);
}

ProgramRun memscribe_run(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    ProgramRun run;
    run.program = MEMSCRIBE_EXECUTABLE;
    run.argv.push_back(program_name);
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.working_directory = directory;
    return run;
}

ProgramResult run_memscribe(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                            ConsoleSink console) {
    ProgramRun run = memscribe_run(directory, arguments);
    run.console = console;
    return run_program(run);
}

std::string banner(const std::string& input_name, const std::string& output_name) {
    const std::string rule(35, '-');
    return rule + "\n" + program_name + "\n" + rule + "\n" + "  Input File:  " + input_name + "\n" +
           "  Output File: " + output_name + "\n\n\n";
}

std::string word_line(std::uint64_t word) {
    return std::bitset<40>(word).to_string() + "\n";
}

}  // namespace memscribe::testing
