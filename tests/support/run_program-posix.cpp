#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/file_tree.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {

namespace {

// Root passes file mode checks by these two capabilities. Dropped from the
// bounding set, they are gone from the program that is started next.
bool drop_file_mode_override() {
    return geteuid() != 0 || (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
                              prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0);
}

// Past the limit the host sends a signal that ends a program unless it
// ignores it. The default is set explicitly, whatever the test runner itself
// does with the signal.
bool limit_file_size(std::uintmax_t bytes) {
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return std::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool limit_address_space(std::uintmax_t bytes) {
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(const ProgramRun& run, char* const argv[], int output_fd, int error_fd) {
    const char* const input = run.standard_input_file.empty() ? "/dev/null" : run.standard_input_file.c_str();
    const int input_fd = open(input, O_RDONLY);
    if (input_fd < 0 || dup2(input_fd, STDIN_FILENO) < 0 || dup2(output_fd, STDOUT_FILENO) < 0 ||
        dup2(error_fd, STDERR_FILENO) < 0 || chdir(run.working_directory.c_str()) != 0 ||
        (run.honour_file_modes && !drop_file_mode_override()) ||
        (run.file_size_limit > 0 && !limit_file_size(run.file_size_limit)) ||
        (run.address_space_limit > 0 && !limit_address_space(run.address_space_limit)) ||
        (run.standard_streams_closed && (close(STDIN_FILENO) != 0 || close(STDOUT_FILENO) != 0))) {
        _exit(127);
    }
    execv(run.program.c_str(), argv);
    _exit(127);
}

// Reads up to and including the first line feed, or to the end of the pipe.
std::string read_first_line(int fd) {
    std::string line;
    char byte = 0;
    while (line.empty() || line.back() != '\n') {
        const ssize_t got = read(fd, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) {
            break;
        }
        if (got == 1) {
            line += byte;
        }
    }
    return line;
}

// Reads everything to the end of the pipe in small reads with pauses, so
// that the pipe fills up and the writer has to wait.
std::string read_slowly(int fd) {
    std::string text;
    char chunk[4096];
    for (;;) {
        usleep(2000);
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EINTR)) {
            break;
        }
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    return text;
}

}  // namespace

ProgramResult run_program(const ProgramRun& run) {
    const WorkDirectory capture;
    const std::filesystem::path output_path = capture.path() / "stdout";
    const std::filesystem::path error_path = capture.path() / "stderr";
    const int error_fd = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    int output_fd = -1;
    int reader_fd = -1;
    if (run.console == ConsoleSink::captured) {
        output_fd = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else if (run.console == ConsoleSink::appended_to_file) {
        output_fd = open(run.console_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    } else {
        // Close-on-exec keeps the reading end out of the program, which would
        // otherwise hold its own pipe open; dup2 clears it on standard output.
        int pipe_fds[2];
        if (pipe2(pipe_fds, O_CLOEXEC) == 0) {
            reader_fd = pipe_fds[0];
            output_fd = pipe_fds[1];
        }
        if (run.console == ConsoleSink::closed_early) {
            close(reader_fd);
            reader_fd = -1;
        }
        // The flag belongs to the pipe, so the program's end has it too.
        if (run.console == ConsoleSink::slow_nonblocking_pipe && output_fd >= 0) {
            fcntl(output_fd, F_SETFL, fcntl(output_fd, F_GETFL) | O_NONBLOCK);
        }
    }
    if (output_fd < 0 || error_fd < 0) {
        throw std::runtime_error("cannot set up the program's output");
    }

    std::vector<std::string> arguments = run.argv;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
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
    std::string piped;
    if (reader_fd >= 0) {
        if (child > 0) {
            piped = run.console == ConsoleSink::slow_nonblocking_pipe ? read_slowly(reader_fd)
                                                                      : read_first_line(reader_fd);
        }
        close(reader_fd);
    }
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
    } else {
        result.standard_output = piped;
    }
    result.standard_error = read_file(error_path);
    return result;
}

int host_exit_status(int status) {
    // A POSIX parent sees only the low eight bits.
    return status & 0xFF;
}

}  // namespace memscribe::testing
