#include "end_to_end/memscribe_run.hpp"

namespace memscribe::testing {

ProgramResult run_memscribe(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                            ConsoleSink console) {
    ProgramRun run;
    run.program = MEMSCRIBE_EXECUTABLE;
    run.argv.push_back(program_name);
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.working_directory = directory;
    run.console = console;
    return run_program(run);
}

std::string banner(const std::string& input_name, const std::string& output_name) {
    const std::string rule(35, '-');
    return rule + "\n" + program_name + "\n" + rule + "\n" + "  Input File:  " + input_name + "\n" +
           "  Output File: " + output_name + "\n\n\n";
}

}  // namespace memscribe::testing
