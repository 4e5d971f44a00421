#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace memscribe::bench {

struct RunResult {
    double seconds = 0;
    std::uint64_t write_calls = 0;  // syscw of /proc/PID/io
    int wait_status = 0;            // as waitpid gives it
};

// Whether a run exited with status 0.
bool succeeded(const RunResult& result);

// How a run ended, for a message: "exited with status 3", or "was killed by
// signal 11 (Segmentation fault)".
std::string describe_end(const RunResult& result);

// Starts `program` with `arguments` (element 0 included) and its standard
// output on `console_path`, emptied first, and waits for it. Nothing is read
// from the child while it runs; its counters are read after it has ended and
// before it is reaped.
std::optional<RunResult> timed_run(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& console_path);

// The peak resident memory of one run, VmHWM read when the program is about
// to exit. (The rusage of a child counts the memory of the process it was
// started from as well, so it cannot serve.) Nothing when the host refuses
// to trace the child.
std::optional<long> peak_rss_kib(const std::string& program, const std::vector<std::string>& arguments);

// All system calls of one run, counted by strace, or nothing without strace.
std::optional<std::uint64_t> count_system_calls(const std::string& program,
                                                const std::vector<std::string>& arguments);

// The user-space instructions of one run that ends with `status`, counted
// exactly by callgrind, or nothing without valgrind. Unlike times, the count
// is the same from run to run on a busy machine.
std::optional<std::uint64_t> count_instructions(const std::string& program,
                                                const std::vector<std::string>& arguments, int status = 0);

}  // namespace memscribe::bench
