#include "app/run_conversion.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/console_line.hpp"
#include "app/console_text.hpp"
#include "app/derive_output_name.hpp"
#include "app/run_failure.hpp"
#include "image/encode_command.hpp"
#include "image/memory_image_writer.hpp"
#include "script/parse_stimulus_line.hpp"

namespace memscribe {

namespace {

constexpr std::string_view default_input_name = "stimuli.stm";

void write_banner(std::ostream& console, std::string_view program_name, std::string_view input_name,
                  std::string_view output_name) {
    namespace text = console_text;
    write_console_line(console, text::banner_rule);
    write_console_line(console, program_name);
    write_console_line(console, text::banner_rule);
    write_console_line(console, std::string(text::input_file_label).append(input_name));
    write_console_line(console, std::string(text::output_file_label).append(output_name));
    write_console_line(console, "");
    write_console_line(console, "");
}

// Some hosts open a directory for reading and fail only at the first read;
// it is no script, so it is refused before anything is written.
bool is_directory(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_directory(name, error);
}

// Opening the image would empty the script before a line of it is read.
// Asking the file system catches links and names that differ only in case.
bool is_same_file(const std::string& input_name, const std::string& output_name) {
    std::error_code error;
    return std::filesystem::equivalent(input_name, output_name, error);
}

std::optional<RunFailure> convert(const std::string& input_name, const std::string& output_name,
                                  std::ostream& console) {
    std::ifstream script(input_name);
    if (!script.is_open() || is_directory(input_name)) {
        return RunFailure::cannot_open_input;
    }
    if (is_same_file(input_name, output_name)) {
        return RunFailure::output_is_input;
    }
    std::ofstream image(output_name);
    if (!image.is_open()) {
        return RunFailure::cannot_open_output;
    }
    const MemoryImageWriter writer{image, console};

    std::string line;
    while (std::getline(script, line)) {
        write_console_line(console, line);
        for (const InstructionWord word : encode_command(parse_stimulus_line(line))) {
            if (!emit_word(writer, word)) {
                return RunFailure::cannot_write_output;
            }
        }
    }
    // Reaching the end of the script sets eofbit and failbit; only a read
    // that failed sets badbit.
    if (script.bad()) {
        return RunFailure::cannot_read_input;
    }

    write_console_line(console, console_text::end_of_file);
    if (!emit_word(writer, end_word)) {
        return RunFailure::cannot_write_output;
    }
    script.close();
    image.close();
    if (image.fail()) {
        return RunFailure::cannot_write_output;
    }
    return std::nullopt;
}

}  // namespace

int run_conversion(int argc, const char* const argv[]) {
    const std::string_view program_name = argc >= 1 && argv[0] != nullptr ? argv[0] : "";
    const std::string input_name(argc >= 2 ? argv[1] : default_input_name);
    const std::string output_name = derive_output_name(input_name);

    std::ostream& console = std::cout;
    write_banner(console, program_name, input_name, output_name);
    if (const std::optional<RunFailure> failure = convert(input_name, output_name, console)) {
        write_console_line(console, failure_message(*failure, input_name, output_name));
        return failure_exit_status;
    }
    return 0;
}

}  // namespace memscribe
