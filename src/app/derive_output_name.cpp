#include "app/derive_output_name.hpp"

namespace memscribe {

namespace {

constexpr std::string_view memory_image_extension = ".mem";

}  // namespace

std::string derive_output_name(std::string_view input_name) {
    // Without a "." rfind gives npos, and the whole name is the base.
    const std::string_view base = input_name.substr(0, input_name.rfind('.'));
    return std::string(base).append(memory_image_extension);
}

}  // namespace memscribe
