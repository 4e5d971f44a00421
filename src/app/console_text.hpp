#pragma once

#include <cstddef>
#include <string_view>

// Every text the converter shows on the console, apart from the script lines
// it echoes and the word lines of the memory image.
namespace memscribe::console_text {

inline constexpr std::string_view banner_rule = "-----------------------------------";
inline constexpr std::string_view input_file_label = "  Input File:  ";
inline constexpr std::string_view output_file_label = "  Output File: ";
inline constexpr std::string_view end_of_file = "'End of File'";

// Where a failure message shows the name of the file it concerns.
inline constexpr std::string_view input_name = "{input}";
inline constexpr std::string_view output_name = "{output}";

// The ways a run can fail. Each ends the run with its message as the last
// console line and with its exit status.
enum class RunFailure {
    cannot_open_input,
    output_is_input,
    cannot_open_output,
    cannot_read_input,
    cannot_write_output,  // the last: failure_texts is checked up to it
};

struct FailureText {
    RunFailure failure;
    std::string_view message;
    int exit_status;
};

inline constexpr FailureText failure_texts[] = {
    {RunFailure::cannot_open_input, "Can't open input file '{input}' ! -- Aborting...", -1},
    {RunFailure::output_is_input, "Output file '{output}' is the input file ! -- Aborting...", -1},
    {RunFailure::cannot_open_output, "Can't open output file '{output}' ! -- Aborting...", -1},
    {RunFailure::cannot_read_input, "Can't read input file '{input}' ! -- Aborting...", -1},
    {RunFailure::cannot_write_output, "Can't write output file '{output}' ! -- Aborting...", -1},
};

// Every failure has its row, at the place of its value, so that a failure's
// text is looked up by its value and no failure can be without one.
constexpr bool every_failure_has_its_row() {
    constexpr auto rows = sizeof failure_texts / sizeof failure_texts[0];
    for (std::size_t index = 0; index < rows; ++index) {
        if (static_cast<std::size_t>(failure_texts[index].failure) != index) {
            return false;
        }
    }
    return rows == static_cast<std::size_t>(RunFailure::cannot_write_output) + 1;
}
static_assert(every_failure_has_its_row(), "failure_texts must hold one row per RunFailure, in its order");

}  // namespace memscribe::console_text
