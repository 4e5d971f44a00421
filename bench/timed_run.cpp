/*
 * Runs programs as child processes and measures them from outside: wall time and write calls, peak
 * memory, system calls and instructions. The timed runs and the runs under a tool start through
 * one spawn helper, while the memory measurement forks its own child because that child has to ask
 * to be traced. Argument lists include argv[0], and the program's path is passed apart from them.
 * A measurement that cannot be made comes back empty. The counting functions write reports under
 * fixed names in the working directory, so two of them must not run there at once.
 */
#include "timed_run.hpp"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX, declared only here
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace memscribe::bench {

namespace {

// The pointers borrow the strings' own storage, so `arguments` must outlive the result and stay
// unchanged. The closing null pointer is what tells exec where the list ends.
std::vector<char*> argument_pointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Gives the pid of a running child, which the caller has to wait for. The child's standard output
// goes to `console_path`, emptied first; its standard error stays the parent's. With `search_path`
// the program is looked up in PATH.
std::optional<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& console_path, bool search_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, console_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = argument_pointers(arguments);
    pid_t pid = 0;
    // Both calls return the error number itself instead of setting errno.
    const int error = search_path
                          ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                          : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return std::nullopt;
    }
    return pid;
}

// Needs a child that has not been reaped yet, as its /proc entry goes away with it. A result of 0
// can also mean that the file could not be read.
std::uint64_t write_calls_of(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "syscw:") {
            return value;
        }
    }
    return 0;
}

}  // namespace

std::optional<RunResult> timed_run(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& console_path) {
    using Clock = std::chrono::steady_clock;
    // The clock starts before the spawn, so process start-up is part of the time.
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> pid = spawn(program, arguments, console_path, false);
    if (!pid) {
        return std::nullopt;
    }
    siginfo_t info{};
    // WNOWAIT reports the exit but leaves the child a zombie, which keeps /proc/PID/io readable.
    // The time is taken first, so that reading the counter is not in it, and only then does
    // waitpid reap the child.
    if (waitid(P_PID, static_cast<id_t>(*pid), &info, WEXITED | WNOWAIT) != 0) {
        return std::nullopt;
    }
    RunResult result;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.write_calls = write_calls_of(*pid);
    if (waitpid(*pid, &result.wait_status, 0) != *pid) {
        return std::nullopt;
    }
    return result;
}

bool succeeded(const RunResult& result) {
    return WIFEXITED(result.wait_status) && WEXITSTATUS(result.wait_status) == 0;
}

std::string describe_end(const RunResult& result) {
    const int status = result.wait_status;
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "was killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "ended with wait status " + std::to_string(status);
}

// Traces the child to catch it at its exit and reads its high-water mark there. The child's own
// exit status is not looked at.
std::optional<long> peak_rss_kib(const std::string& program, const std::vector<std::string>& arguments) {
    // Built before the fork, so that the child has only system calls to make before its exec.
    std::vector<char*> argv = argument_pointers(arguments);
    const pid_t pid = fork();
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        const int console = open("/dev/null", O_WRONLY);
        if (console < 0 || dup2(console, STDOUT_FILENO) < 0 ||
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            // _exit leaves alone the output buffers copied from the parent, which exit would flush
            // a second time.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The child stops once after its exec, and then, asked to, just before
    // it exits, while its memory is still there to be read.
    std::optional<long> peak;
    int status = 0;
    // The first stop is the one after exec; the option is set there and the child let go. The next
    // stop has to be the exit event, whose status carries SIGTRAP (5) with PTRACE_EVENT_EXIT (6)
    // above it, so status >> 8 is 0x605. Another stop, such as one for a signal, leads to the else
    // branch and no figure.
    if (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status) &&
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) == 0 &&
        ptrace(PTRACE_CONT, pid, nullptr, nullptr) == 0 && waitpid(pid, &status, 0) == pid &&
        WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        std::ifstream report("/proc/" + std::to_string(pid) + "/status");
        std::string key;
        long value = 0;
        while (report >> key) {
            if (key == "VmHWM:" && report >> value) {
                peak = value;
                break;
            }
        }
        // Releases the child from its exit stop so that it can finish.
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    } else {
        kill(pid, SIGKILL);
    }
    // Resumes the child at each further stop until its end is reported, which also reaps it.
    while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    }
    return peak;
}

namespace {

// Runs `program` under a measuring tool started as `tool_command` (the tool
// and its options), with the program's arguments behind it; whether the tool
// ran to the end with `expected_status`, which it passes on from the program.
bool run_under(std::vector<std::string> tool_command, const std::string& program,
               const std::vector<std::string>& arguments, int expected_status = 0) {
    // The "--" keeps the tool from reading the program's options as its own. The program's path
    // takes the place of argv[0], hence begin() + 1, so `arguments` must not be empty.
    tool_command.emplace_back("--");
    tool_command.push_back(program);
    tool_command.insert(tool_command.end(), arguments.begin() + 1, arguments.end());
    const std::optional<pid_t> pid = spawn(tool_command.front(), tool_command, "/dev/null", true);
    int status = 0;
    return pid && waitpid(*pid, &status, 0) == *pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == expected_status;
}

}  // namespace

std::optional<std::uint64_t> count_system_calls(const std::string& program,
                                                const std::vector<std::string>& arguments) {
    const std::string report = "strace-report.txt";
    // Here -f follows child processes too and -c writes a summary of counts instead of a trace.
    // The program has to exit with 0 for its count to be used.
    if (!run_under({"strace", "-f", "-c", "-o", report}, program, arguments)) {
        return std::nullopt;
    }
    // The last line of the summary reads "100.00 SECONDS USECS CALLS [ERRORS] total".
    std::ifstream summary(report);
    std::string line;
    std::string total;
    while (std::getline(summary, line)) {
        if (line.find(" total") != std::string::npos) {
            total = line;
        }
    }
    std::istringstream fields(total);
    // Reading from the left stops at the fourth field, so the optional errors column does not
    // matter: "100.00 0.000123 4 31 total" gives 31. If no total line was found, the first read
    // fails and the result is empty.
    std::string percent, seconds, per_call;
    std::uint64_t calls = 0;
    if (!(fields >> percent >> seconds >> per_call >> calls)) {
        return std::nullopt;
    }
    return calls;
}

std::optional<std::uint64_t> count_instructions(const std::string& program,
                                                const std::vector<std::string>& arguments, int status) {
    const std::string report = "callgrind-report.txt";
    // `status` is the exit status expected of the program; a different one discards the count.
    if (!run_under({"valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=" + report}, program,
                   arguments, status)) {
        return std::nullopt;
    }
    // The profile states its total as "summary: INSTRUCTIONS".
    std::ifstream profile(report);
    for (std::string line; std::getline(profile, line);) {
        // rfind from position 0 tests for a prefix only. The prefix is 9 characters long, so
        // "summary: 52341" leaves "52341" to convert.
        if (line.rfind("summary: ", 0) == 0) {
            return std::stoull(line.substr(9));
        }
    }
    return std::nullopt;
}

}  // namespace memscribe::bench
