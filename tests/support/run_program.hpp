#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace memscribe::testing {

// Where the program's standard output goes.
enum class ConsoleSink {
    captured,          // into ProgramResult::standard_output
    closed_early,      // a pipe whose reader has already gone away
    first_line,        // a pipe whose reader takes the first line, then goes away
    appended_to_file,  // ProgramRun::console_file, opened for appending as `>>` does
    // A non-blocking pipe whose reader takes its time; all it read (POSIX).
    slow_nonblocking_pipe,
};

struct ProgramRun {
    std::filesystem::path program;
    std::vector<std::string> argv;  // argv[0] included: the banner shows it
    std::filesystem::path working_directory;
    ConsoleSink console = ConsoleSink::captured;
    // File modes bind the program even when the tests run with the rights to
    // override them (as root), so that a read-only file is really read-only.
    // POSIX only: a Windows program under Wine cannot give up root's rights.
    bool honour_file_modes = false;
    // With ConsoleSink::appended_to_file.
    std::filesystem::path console_file;
    // Standard error into this file instead, emptied first, so that a test
    // can watch what the program says while it runs; standard_error still
    // holds all of it at the end. Empty: a file of the run's own.
    std::filesystem::path error_file;
    // The most bytes a file the program writes may hold (POSIX). Zero: no
    // limit. The file size signal is left at its default, as a shell leaves
    // it, so that the program must see to it itself.
    std::uintmax_t file_size_limit = 0;
    // The most address space the program may map; past it an allocation
    // fails (POSIX). Zero: no limit.
    std::uintmax_t address_space_limit = 0;
    // Standard input and output closed, as a shell's `<&- >&-` leaves them,
    // so that the next files the program opens take descriptors 0 and 1
    // (POSIX).
    bool standard_streams_closed = false;
    // A file to read as standard input; none: the null device.
    std::filesystem::path standard_input_file;
    // Instead, standard input as a non-blocking pipe fed these parts, each
    // only once the program has taken all of the one before and a pause has
    // passed, so that its reads find the pipe empty (POSIX).
    std::vector<std::string> standard_input_parts;
    // A read that asks for exactly this many bytes fails as a disk's would
    // (EIO), whatever it reads: with a script of known size this fails one
    // chosen read (Linux). Zero: none fails.
    std::size_t failing_read_size = 0;
    // Called once the program has started and before it is waited for, with
    // a question that tells whether it has exited yet: a test acts on the
    // running program here.
    std::function<void(const std::function<bool()>& has_exited)> while_running;
};

struct ProgramResult {
    int exit_status = 0;          // as the host reports it
    std::string standard_output;  // with ConsoleSink::first_line, just that line
    std::string standard_error;
};

// Runs the program to its end.
ProgramResult run_program(const ProgramRun& run);

// The exit status that the host reports for a program that returned `status`.
int host_exit_status(int status);

// The program `name` as the shell finds it on PATH (with the host's suffix
// for programs); empty when there is none.
std::filesystem::path program_on_path(const std::string& name);

}  // namespace memscribe::testing
