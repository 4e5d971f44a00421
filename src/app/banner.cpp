/*
 * Prints the opening block of the console transcript, passing each line to write_console_line
 * separately so that each goes out as its own write.
 */
#include "app/banner.hpp"

#include <string>

#include "app/console_line.hpp"
#include "app/console_text.hpp"

namespace memscribe {

void write_banner(LineOutput& console, std::string_view program_name, std::string_view input_name,
                  std::string_view output_name) {
    namespace text = console_text;
    write_console_line(console, text::banner_rule);
    write_console_line(console, program_name);
    write_console_line(console, text::banner_rule);
    // The label is a string_view, so it is copied into a string before the name is appended.
    write_console_line(console, std::string(text::input_file_label).append(input_name));
    write_console_line(console, std::string(text::output_file_label).append(output_name));
    write_console_line(console, "");
    write_console_line(console, "");
}

}  // namespace memscribe
