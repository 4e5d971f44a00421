#include <fcntl.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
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

// A seccomp filter, kept by the program started next: a read system call
// whose byte count is `size` fails with EIO, every other call passes. Only
// the count's low 32 bits are compared; no read here asks for more.
bool fail_reads_of_size(std::size_t size) {
    constexpr bool little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    const auto count_low_half = static_cast<std::uint32_t>(
        offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t) + (little_endian ? 0 : 4));
    sock_filter filter[] = {
        {BPF_LD | BPF_W | BPF_ABS, 0, 0, static_cast<std::uint32_t>(offsetof(seccomp_data, nr))},
        {BPF_JMP | BPF_JEQ | BPF_K, 0, 3, static_cast<std::uint32_t>(SYS_read)},
        {BPF_LD | BPF_W | BPF_ABS, 0, 0, count_low_half},
        {BPF_JMP | BPF_JEQ | BPF_K, 0, 1, static_cast<std::uint32_t>(size)},
        {BPF_RET | BPF_K, 0, 0, SECCOMP_RET_ERRNO | EIO},
        {BPF_RET | BPF_K, 0, 0, SECCOMP_RET_ALLOW},
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Only async-signal-safe calls between fork and exec. `input_fd` is the
// standard input to hand on; -1: the file the run names, or the null device.
[[noreturn]] void exec_child(const ProgramRun& run, char* const argv[], int input_fd, int output_fd,
                             int error_fd) {
    if (input_fd < 0) {
        input_fd =
            open(run.standard_input_file.empty() ? "/dev/null" : run.standard_input_file.c_str(), O_RDONLY);
    }
    if (input_fd < 0 || dup2(input_fd, STDIN_FILENO) < 0 || dup2(output_fd, STDOUT_FILENO) < 0 ||
        dup2(error_fd, STDERR_FILENO) < 0 || chdir(run.working_directory.c_str()) != 0 ||
        (run.honour_file_modes && !drop_file_mode_override()) ||
        (run.file_size_limit > 0 && !limit_file_size(run.file_size_limit)) ||
        (run.address_space_limit > 0 && !limit_address_space(run.address_space_limit)) ||
        (run.standard_streams_closed && (close(STDIN_FILENO) != 0 || close(STDOUT_FILENO) != 0)) ||
        (run.failing_read_size > 0 && !fail_reads_of_size(run.failing_read_size))) {
        _exit(127);
    }
    execv(run.program.c_str(), argv);
    _exit(127);
}

// Writes each part into the pipe once the program has taken all of the one
// before, and a pause later, so that the program's read of a non-blocking
// pipe finds it empty in between. Ends early once the program has exited.
void feed_in_parts(int pipe_fd, const std::vector<std::string>& parts,
                   const std::function<bool()>& has_exited) {
    // A program that has gone would raise SIGPIPE in the test.
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
    for (const std::string& part : parts) {
        for (std::size_t written = 0; written < part.size();) {
            const ssize_t count = write(pipe_fd, part.data() + written, part.size() - written);
            if (count < 0 && errno != EINTR) {
                std::signal(SIGPIPE, old_handler);
                return;
            }
            written += count > 0 ? static_cast<std::size_t>(count) : 0;
        }
        int unread = 0;
        while (ioctl(pipe_fd, FIONREAD, &unread) == 0 && unread > 0 && !has_exited()) {
            usleep(1000);
        }
        usleep(50000);
    }
    std::signal(SIGPIPE, old_handler);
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
    const std::filesystem::path error_path =
        run.error_file.empty() ? capture.path() / "stderr" : run.error_file;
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

    // The flag is set on the program's end only: the test's writes wait.
    int input_fd = -1;
    int feeder_fd = -1;
    if (!run.standard_input_parts.empty()) {
        int pipe_fds[2];
        if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot set up the program's input");
        }
        input_fd = pipe_fds[0];
        feeder_fd = pipe_fds[1];
        fcntl(input_fd, F_SETFL, fcntl(input_fd, F_GETFL) | O_NONBLOCK);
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
        exec_child(run, argv.data(), input_fd, output_fd, error_fd);
    }
    close(output_fd);
    close(error_fd);
    if (input_fd >= 0) {
        close(input_fd);
    }
    // Asked without reaping the program, which is waited for below.
    const std::function<bool()> has_exited = [child] {
        siginfo_t exited{};
        return waitid(P_PID, static_cast<id_t>(child), &exited, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               exited.si_pid != 0;
    };
    if (child > 0 && run.while_running) {
        run.while_running(has_exited);
    }
    if (feeder_fd >= 0) {
        if (child > 0) {
            feed_in_parts(feeder_fd, run.standard_input_parts, has_exited);
        }
        close(feeder_fd);
    }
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

std::filesystem::path program_on_path(const std::string& name) {
    const char* const path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace memscribe::testing
