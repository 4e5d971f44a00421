#include "app/run_conversion.hpp"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/banner.hpp"
#include "app/console_line.hpp"
#include "app/convert_script.hpp"
#include "app/derive_output_name.hpp"
#include "app/host_output.hpp"
#include "app/run_failure.hpp"
#include "image/memory_image_writer.hpp"

namespace memscribe {

namespace {

constexpr std::string_view default_input_name = "stimuli.stm";
constexpr std::size_t script_block_size = std::size_t{64} * 1024;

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
                                  LineOutput& console) {
    // The script is read in large blocks; the buffer outlives the stream.
    std::vector<char> script_block(script_block_size);
    std::ifstream script;
    script.rdbuf()->pubsetbuf(script_block.data(), static_cast<std::streamsize>(script_block.size()));
    script.open(input_name);
    if (!script.is_open() || is_directory(input_name)) {
        return RunFailure::cannot_open_input;
    }
    if (is_same_file(input_name, output_name)) {
        return RunFailure::output_is_input;
    }
    ImageFile image(output_name);
    if (!image.is_open()) {
        return RunFailure::cannot_open_output;
    }
    if (const std::optional<RunFailure> failure =
            convert_script(script, MemoryImageWriter{image.output(), console})) {
        return failure;
    }
    script.close();
    if (!image.close()) {
        return RunFailure::cannot_write_output;
    }
    return std::nullopt;
}

}  // namespace

int run_conversion(int argc, const char* const argv[]) {
    const std::string_view program_name = argc >= 1 && argv[0] != nullptr ? argv[0] : "";
    const std::string input_name(argc >= 2 ? argv[1] : default_input_name);
    const std::string output_name = derive_output_name(input_name);

    LineOutput& console = console_output();
    write_banner(console, program_name, input_name, output_name);
    if (const std::optional<RunFailure> failure = convert(input_name, output_name, console)) {
        write_console_line(console, failure_message(*failure, input_name, output_name));
        return failure_exit_status;
    }
    return 0;
}

}  // namespace memscribe
