#include "app/command_line.hpp"

#include <utility>

#include "memscribe/image/image_name.hpp"

namespace memscribe {

namespace {

constexpr std::string_view default_input_name = "stimuli.stm";

}  // namespace

RunNames names_from_command_line(int argc, const char* const argv[]) {
    // A host may start a program with no element 0; the banner then shows an
    // empty name.
    const std::string_view program = argc >= 1 && argv[0] != nullptr ? argv[0] : "";
    std::string input(argc >= 2 ? argv[1] : default_input_name);
    std::string output = derive_output_name(input);
    return RunNames{program, std::move(input), std::move(output)};
}

}  // namespace memscribe
