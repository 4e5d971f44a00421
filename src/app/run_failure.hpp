#pragma once

#include <string>
#include <string_view>

namespace memscribe {

// The ways a run can fail. Each ends the run with one console line and the
// failure exit status.
enum class RunFailure {
    cannot_open_input,
    output_is_input,
    cannot_open_output,
    cannot_read_input,
    cannot_write_output,
};

// The console line that reports `failure`, naming the file it concerns.
std::string failure_message(RunFailure failure, std::string_view input_name, std::string_view output_name);

}  // namespace memscribe
