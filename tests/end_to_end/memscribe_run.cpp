/*
 * Builds the program runs that the end-to-end tests start, and the texts they compare the results
 * with. memscribe_run is the common base: companion_run and run_memscribe take its ProgramRun and
 * change only what differs. The texts end their lines in a bare line feed, so a caller that
 * compares them with a program's output adapts them to the host first.
 */
#include "end_to_end/memscribe_run.hpp"

#include <bitset>
#include <chrono>
#include <thread>

#include "support/file_tree.hpp"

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

ProgramRun companion_run(const std::string& name, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments) {
    ProgramRun run = memscribe_run(directory, arguments);
    run.program = program_path(name);
    // memscribe_run has already put the converter's name at the front, so it is replaced here; the
    // arguments after it stay as they are.
    run.argv.front() = name;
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

bool waits_without_touching_the_image(const std::function<bool()>& has_exited,
                                      const std::filesystem::path& console_file,
                                      const std::string& console_so_far, const std::filesystem::path& image,
                                      const std::string& image_before) {
    using namespace std::chrono_literals;
    const auto untouched = [&] {
        return !has_exited() && read_file(console_file) == console_so_far && read_file(image) == image_before;
    };
    for (int tries = 0; tries < 1000 && read_file(console_file) != console_so_far && !has_exited(); ++tries) {
        std::this_thread::sleep_for(10ms);
    }
    // The loop above also ends on a timeout or an early exit, so the state is looked at afresh; in
    // either case this gives false and the watch below is skipped.
    bool waiting = untouched();
    // Twenty looks 10 ms apart, about 200 ms in all; one failed look settles the result.
    for (int looks = 0; looks < 20 && waiting; ++looks) {
        std::this_thread::sleep_for(10ms);
        waiting = untouched();
    }
    return waiting;
}

std::string word_line(std::uint64_t word) {
    // The bit set writes the highest bit first and pads to 40 digits: 0x506 becomes 29 zeros and
    // then 10100000110.
    return std::bitset<40>(word).to_string() + "\n";
}

}  // namespace memscribe::testing
