#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/host.hpp"

namespace memscribe {

// A file named on a companion program's command line, opened for reading:
// "-" stands for standard input, which messages call "<stdin>".
class InputFile {
public:
    explicit InputFile(const std::string& name);
    // Opened under a shared lock that a writer's lock keeps out, as
    // host::open_for_reading_locked opens it, when `before_waiting` is given;
    // standard input is never locked.
    InputFile(const std::string& name, const std::function<void()>& before_waiting);

    bool is_standard_input() const { return standard_input_; }
    bool is_open() const { return standard_input_ || file_.is_open(); }
    // Only while open.
    int descriptor() const { return standard_input_ ? host::standard_input : file_.get(); }
    // Closes the file now, which ends its lock.
    void close() { file_ = host::Descriptor(); }
    // Why it could not be opened, once it could not: the system's reason.
    const std::string& failure_reason() const { return failure_reason_; }
    // The name that findings and messages give it.
    std::string_view display_name() const { return display_name_; }

    // Whether a command line's `name` stands for standard input, and the name
    // messages give the file it names.
    static bool names_standard_input(std::string_view name) { return name == "-"; }
    static std::string display_name_of(std::string_view name) {
        return names_standard_input(name) ? "<stdin>" : std::string(name);
    }

private:
    bool standard_input_;
    std::string display_name_;
    host::Descriptor file_;
    std::string failure_reason_;
};

}  // namespace memscribe
