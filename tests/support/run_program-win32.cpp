/*
 * Starts a program with CreateProcessA, hands it three inheritable standard handles and collects
 * its exit status and output. run_program refuses settings it cannot provide, opens the streams,
 * joins argv into one quoted command line, starts the program and closes its own copies of the
 * handles. Only then does it call the run's callback, read a piped first line and wait for the
 * end. Captured output goes through files in a work directory, read back once the program has
 * ended. OwnedHandle closes the stream and process handles even when an exception is thrown.
 */
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/file_tree.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {

namespace {

// A handle that is closed when it goes.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    // The source is left with INVALID_HANDLE_VALUE, so its destructor does not close the handle a
    // second time.
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }

    HANDLE get() const { return handle_; }
    // Both values mean no handle: CreateFileW reports failure with INVALID_HANDLE_VALUE, while an
    // unset pipe end is null.
    bool is_open() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void close() {
        if (is_open()) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

SECURITY_ATTRIBUTES inherited_by_children() {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

// A failed open shows only as a handle that is not open, so the caller has to check is_open(). A
// relative path is resolved against the test's own directory, not the program's.
OwnedHandle open_for_child(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES attributes = inherited_by_children();
    return OwnedHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                   disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A pipe for the program's standard output. Only the write end is handed to
// the program: a read end it held would keep its own pipe open.
struct ConsolePipe {
    OwnedHandle read_end{nullptr};
    OwnedHandle write_end{nullptr};
};

ConsolePipe console_pipe() {
    SECURITY_ATTRIBUTES attributes = inherited_by_children();
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &attributes, 0)) {
        return {};
    }
    ConsolePipe pipe{OwnedHandle(read_end), OwnedHandle(write_end)};
    // CreatePipe made both ends inheritable, so the flag is taken off the read end here. On
    // failure the local `pipe` closes both ends and the caller gets two null ones.
    if (!SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0)) {
        return {};
    }
    return pipe;
}

// Reads up to and including the first line feed, or to the end of the pipe.
std::string read_first_line(HANDLE pipe) {
    std::string line;
    char byte = 0;
    DWORD got = 0;
    // ReadFile fails once the last write end is closed and the pipe is empty, which ends the loop
    // with whatever was read.
    while ((line.empty() || line.back() != '\n') && ReadFile(pipe, &byte, 1, &got, nullptr) && got == 1) {
        line += byte;
    }
    return line;
}

// Quotes one argument so that the C runtime's command-line parser hands it to
// the program unchanged: backslashes count only in front of a quote.
std::string quoted_argument(const std::string& argument) {
    // An empty argument needs the quotes too, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known. Before a quote they are
        // doubled and one more escapes the quote, so one backslash and a quote become three
        // backslashes and a quote; before anything else they stay as they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes end up in front of the closing quote, so two become four; otherwise
    // they could escape it.
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

std::string command_line(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& argument : argv) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quoted_argument(argument);
    }
    return line;
}

}  // namespace

ProgramResult run_program(const ProgramRun& run) {
    // A test that asks for them would pass here without what it sets up.
    if (run.honour_file_modes || run.file_size_limit != 0 || run.address_space_limit != 0 ||
        run.standard_streams_closed || run.console == ConsoleSink::slow_nonblocking_pipe ||
        !run.standard_input_parts.empty() || run.failing_read_size != 0) {
        throw std::invalid_argument(
            "file modes, limits, closed standard streams, non-blocking pipes and failing reads are POSIX "
            "only");
    }
    const WorkDirectory capture;
    const std::filesystem::path output_path = capture.path() / "stdout";
    const std::filesystem::path error_path =
        run.error_file.empty() ? capture.path() / "stderr" : run.error_file;

    OwnedHandle input(open_for_child(
        run.standard_input_file.empty() ? std::filesystem::path("NUL") : run.standard_input_file,
        GENERIC_READ, OPEN_EXISTING));
    OwnedHandle error(open_for_child(error_path, GENERIC_WRITE, CREATE_ALWAYS));
    ConsolePipe pipe;
    if (run.console == ConsoleSink::captured) {
        pipe.write_end = open_for_child(output_path, GENERIC_WRITE, CREATE_ALWAYS);
    } else if (run.console == ConsoleSink::appended_to_file) {
        // With append access alone every write lands at the end of the file, and OPEN_ALWAYS keeps
        // what it already holds.
        pipe.write_end = open_for_child(run.console_file, FILE_APPEND_DATA, OPEN_ALWAYS);
    } else {
        pipe = console_pipe();
        if (run.console == ConsoleSink::closed_early) {
            // Closed before the program starts, so its writes find no reader.
            pipe.read_end.close();
        }
    }
    OwnedHandle& output = pipe.write_end;
    if (!input.is_open() || !output.is_open() || !error.is_open()) {
        throw std::runtime_error("cannot set up the program's standard streams");
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();

    // argv[0] is the name the program is started under, not its path.
    std::string arguments = command_line(run.argv);
    const std::string program = run.program.string();
    const std::string directory = run.working_directory.string();
    PROCESS_INFORMATION process{};
    // Inheritance must be TRUE for the standard handles in `startup` to be usable in the program.
    if (!CreateProcessA(program.c_str(), arguments.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        directory.c_str(), &startup, &process)) {
        throw std::runtime_error("cannot start the program");
    }
    const OwnedHandle child(process.hProcess);
    CloseHandle(process.hThread);
    // The child holds its own copies; the pipe must end with the child alone.
    input.close();
    output.close();
    error.close();
    if (run.while_running) {
        // A timeout of zero makes this a poll that returns at once.
        run.while_running([&child] { return WaitForSingleObject(child.get(), 0) == WAIT_OBJECT_0; });
    }
    std::string first_line;
    if (pipe.read_end.is_open()) {
        // Read before the wait below, since a program blocked on a full pipe would never end.
        // Closing the read end afterwards makes later writes fail instead of block.
        first_line = read_first_line(pipe.read_end.get());
        pipe.read_end.close();
    }

    DWORD exit_code = 0;
    if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.get(), &exit_code)) {
        throw std::runtime_error("cannot wait for the program");
    }

    ProgramResult result;
    // Codes above the int range turn negative: 0xFFFFFFFF becomes -1.
    result.exit_status = static_cast<int>(exit_code);
    if (run.console == ConsoleSink::captured) {
        result.standard_output = read_file(output_path);
    } else {
        // Empty for closed_early and appended_to_file, which leave no read end to read from.
        result.standard_output = first_line;
    }
    result.standard_error = read_file(error_path);
    return result;
}

int host_exit_status(int status) {
    // Windows hands the whole 32-bit status to the parent.
    return status;
}

std::filesystem::path program_on_path(const std::string& name) {
    const char* const path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    for (std::string directory; std::getline(directories, directory, ';');) {
        // An empty PATH entry stands for the current directory, and "ghdl" is looked up as
        // "ghdl.exe".
        std::filesystem::path candidate =
            std::filesystem::path(directory.empty() ? "." : directory) / (name + ".exe");
        // With an error code passed in, an entry that cannot be examined is skipped instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace memscribe::testing
