/*
 * Runs command lines inside a work directory and turns their output into text for comparison or
 * failure messages. The chosen simulator's name is process-wide state, empty until
 * choose_simulator sets it.
 */
#include "sim/simulator_run.hpp"

#include <sstream>

namespace memscribe::testing {

namespace fs = std::filesystem;

namespace {

std::string& chosen_name() {
    static std::string name;
    return name;
}

}  // namespace

const std::string& simulator_name() {
    return chosen_name();
}

void choose_simulator(const std::string& name) {
    chosen_name() = name;
}

fs::path find_program(const std::string& name, const fs::path& work) {
    // A slash anywhere marks a path: "obj/Vmemory_image_tb" is joined to `work`, while "vvp" is
    // looked up on PATH.
    if (name.find('/') != std::string::npos) {
        return work / name;
    }
    return program_on_path(name);
}

ProgramResult run_command(const Command& command, const fs::path& work) {
    ProgramRun run;
    // The command must not be empty, since front() has no defined result then.
    run.program = find_program(command.front(), work);
    run.argv = command;
    run.working_directory = work;
    return run_program(run);
}

std::string transcript(const Command& command, const ProgramResult& result) {
    std::string text;
    for (const std::string& argument : command) {
        text += argument + " ";
    }
    return text + "\nexit status " + std::to_string(result.exit_status) + "\n" + result.standard_output +
           result.standard_error;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // getline removes only the line feed, so a CR LF ending leaves one '\r' behind.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace memscribe::testing
