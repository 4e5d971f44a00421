#pragma once

#include <string_view>

// Every text the program shows on the console, apart from the script lines it
// echoes and the word lines of the memory image.
namespace memscribe::console_text {

inline constexpr std::string_view banner_rule = "-----------------------------------";
inline constexpr std::string_view input_file_label = "  Input File:  ";
inline constexpr std::string_view output_file_label = "  Output File: ";
inline constexpr std::string_view end_of_file = "'End of File'";

// A failure message is its opening, the file name, then its closing.
inline constexpr std::string_view cannot_open_input = "Can't open input file '";
inline constexpr std::string_view cannot_open_output = "Can't open output file '";
inline constexpr std::string_view cannot_read_input = "Can't read input file '";
inline constexpr std::string_view cannot_write_output = "Can't write output file '";
inline constexpr std::string_view output_is_input = "Output file '";
inline constexpr std::string_view aborting = "' ! -- Aborting...";
inline constexpr std::string_view is_input_aborting = "' is the input file ! -- Aborting...";

}  // namespace memscribe::console_text
