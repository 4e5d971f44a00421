#include "io/program_messages.hpp"

#include "host/host.hpp"
#include "io/visible_bytes.hpp"

namespace memscribe {

namespace {

std::string about_file(std::string_view failure, std::string_view name, std::string_view reason) {
    return std::string(failure) + " '" + visible_name(name) + "': " + std::string(reason);
}

}  // namespace

void ProgramMessages::usage_error(std::string_view text) const {
    say(std::string(text) + "; try '" + std::string(program_) + " --help'");
}

void ProgramMessages::cannot_open(std::string_view name, std::string_view reason) const {
    say(about_file("cannot open", name, reason));
}

void ProgramMessages::cannot_read(std::string_view name, std::string_view reason) const {
    say(about_file("cannot read", name, reason));
}

void ProgramMessages::waiting_for_writer(std::string_view name) const {
    say("waiting for the program writing '" + visible_name(name) + "' to finish");
}

void ProgramMessages::cannot_write(std::string_view name, std::string_view reason) const {
    say(about_file("cannot write", name, reason));
}

void ProgramMessages::cannot_write_output(std::string_view reason) const {
    say("cannot write standard output: " + std::string(reason));
}

// Nothing records that the message was written, so a second call on a failed output writes it
// again.
bool ProgramMessages::output_lost(const BufferedOutput& output) const {
    if (output.failed() && !output.reader_gone()) {
        cannot_write_output(output.failure_reason());
    }
    return output.failed();
}

bool ProgramMessages::output_closed(const host::ClosedStandards& closed) const {
    if (closed.output) {
        cannot_write_output("it is closed");
    }
    return closed.output;
}

void ProgramMessages::say(const std::string& text) const {
    const std::string line = std::string(program_) + ": " + text + "\n";
    // Nothing is left to tell the user that standard error failed.
    static_cast<void>(host::write_all(host::standard_error, line));
}

}  // namespace memscribe
