#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/file_tree.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(const ProgramRun& run, char* const argv[], int output_fd, int error_fd) {
    const int input_fd = open("/dev/null", O_RDONLY);
    if (input_fd < 0 || dup2(input_fd, STDIN_FILENO) < 0 || dup2(output_fd, STDOUT_FILENO) < 0 ||
        dup2(error_fd, STDERR_FILENO) < 0 || chdir(run.working_directory.c_str()) != 0) {
        _exit(127);
    }
    execv(run.program.c_str(), argv);
    _exit(127);
}

}  // namespace

ProgramResult run_program(const ProgramRun& run) {
    const WorkDirectory capture;
    const std::filesystem::path output_path = capture.path() / "stdout";
    const std::filesystem::path error_path = capture.path() / "stderr";
    const int error_fd = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    int output_fd = -1;
    if (run.console == ConsoleSink::captured) {
        output_fd = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else {
        int pipe_fds[2];
        if (pipe(pipe_fds) == 0) {
            close(pipe_fds[0]);
            output_fd = pipe_fds[1];
        }
    }
    if (output_fd < 0 || error_fd < 0) {
        throw std::runtime_error("cannot set up the program's output");
    }

    std::vector<std::string> arguments = run.argv;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        exec_child(run, argv.data(), output_fd, error_fd);
    }
    close(output_fd);
    close(error_fd);
    if (child < 0) {
        throw std::runtime_error("cannot start the program");
    }

    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for the program");
        }
    }
    if (!WIFEXITED(wait_status)) {
        throw std::runtime_error("the program did not exit normally");
    }

    ProgramResult result;
    result.exit_status = WEXITSTATUS(wait_status);
    if (run.console == ConsoleSink::captured) {
        result.standard_output = read_file(output_path);
    }
    result.standard_error = read_file(error_path);
    return result;
}

int host_exit_status(int status) {
    // A POSIX parent sees only the low eight bits.
    return status & 0xFF;
}

}  // namespace memscribe::testing
