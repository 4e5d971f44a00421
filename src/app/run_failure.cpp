/*
 * Turns a failure of a run into the one console line that reports it. The failure selects the
 * fixed texts and which of the two file names goes between them, and the pieces are then joined in
 * that order.
 */
#include "app/run_failure.hpp"

#include "app/console_text.hpp"

namespace memscribe {

namespace {

// Reserving the summed length first lets the three appends run without growing the string again.
std::string framed(std::string_view opening, std::string_view name, std::string_view closing) {
    std::string message;
    message.reserve(opening.size() + name.size() + closing.size());
    message.append(opening).append(name).append(closing);
    return message;
}

}  // namespace

std::string failure_message(RunFailure failure, std::string_view input_name, std::string_view output_name) {
    namespace text = console_text;
    switch (failure) {
        case RunFailure::cannot_open_input:
            return framed(text::cannot_open_input, input_name, text::aborting);
        // Both names lead to one file here; the message gives the output's and has a closing text
        // of its own.
        case RunFailure::output_is_input:
            return framed(text::output_is_input, output_name, text::is_input_aborting);
        case RunFailure::cannot_open_output:
            return framed(text::cannot_open_output, output_name, text::aborting);
        case RunFailure::cannot_read_input:
            return framed(text::cannot_read_input, input_name, text::aborting);
        case RunFailure::cannot_write_output:
            return framed(text::cannot_write_output, output_name, text::aborting);
    }
    // Reached only by a value that is none of the enumerators, since every case returns.
    return {};
}

}  // namespace memscribe
