#include <windows.h>

#include <stdexcept>
#include <string>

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

    HANDLE get() const { return handle_; }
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

OwnedHandle open_for_child(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES attributes = inherited_by_children();
    return OwnedHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                   disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The write end of a pipe whose read end is already closed.
OwnedHandle pipe_without_reader() {
    SECURITY_ATTRIBUTES attributes = inherited_by_children();
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &attributes, 0)) {
        return OwnedHandle(nullptr);
    }
    CloseHandle(read_end);
    return OwnedHandle(write_end);
}

// Quotes one argument so that the C runtime's command-line parser hands it to
// the program unchanged: backslashes count only in front of a quote.
std::string quoted_argument(const std::string& argument) {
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
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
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
    const WorkDirectory capture;
    const std::filesystem::path output_path = capture.path() / "stdout";
    const std::filesystem::path error_path = capture.path() / "stderr";

    OwnedHandle input(open_for_child("NUL", GENERIC_READ, OPEN_EXISTING));
    OwnedHandle error(open_for_child(error_path, GENERIC_WRITE, CREATE_ALWAYS));
    OwnedHandle output(run.console == ConsoleSink::captured
                           ? open_for_child(output_path, GENERIC_WRITE, CREATE_ALWAYS)
                           : pipe_without_reader());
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

    DWORD exit_code = 0;
    if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.get(), &exit_code)) {
        throw std::runtime_error("cannot wait for the program");
    }

    ProgramResult result;
    result.exit_status = static_cast<int>(exit_code);
    if (run.console == ConsoleSink::captured) {
        result.standard_output = read_file(output_path);
    }
    result.standard_error = read_file(error_path);
    return result;
}

int host_exit_status(int status) {
    // Windows hands the whole 32-bit status to the parent.
    return status;
}

}  // namespace memscribe::testing
