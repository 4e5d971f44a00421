#pragma once

#include <string>
#include <string_view>

#include "host/host.hpp"
#include "io/buffered_output.hpp"

namespace memscribe {

// The messages a companion program writes about its own run rather than a
// place in a file, the same for memscribe-lint and memscribe-dump: one line
// on standard error, "PROGRAM: TEXT", written at once.
class ProgramMessages {
public:
    explicit ProgramMessages(std::string_view program) : program_(program) {}

    // "PROGRAM: TEXT; try 'PROGRAM --help'".
    void usage_error(std::string_view text) const;
    // "PROGRAM: cannot open 'NAME': REASON", and the same for reading and
    // writing.
    void cannot_open(std::string_view name, std::string_view reason) const;
    void cannot_read(std::string_view name, std::string_view reason) const;
    // "PROGRAM: waiting for the program writing 'NAME' to finish", before a
    // wait for another's lock on the file, so that a wait is never silent.
    void waiting_for_writer(std::string_view name) const;
    void cannot_write(std::string_view name, std::string_view reason) const;
    // "PROGRAM: cannot write standard output: REASON".
    void cannot_write_output(std::string_view reason) const;

    // Whether `output` has lost bytes, and if so, says so once, unless its
    // reader went away: a reader that has gone chose to, so the run then ends
    // without a word, though with the status of lost output all the same.
    bool output_lost(const BufferedOutput& output) const;

    // Whether standard output was closed when the program started, and if
    // so, says so: all the program would write there is lost.
    bool output_closed(const host::ClosedStandards& closed) const;

private:
    void say(const std::string& text) const;

    std::string_view program_;
};

}  // namespace memscribe
