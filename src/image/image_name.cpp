#include "memscribe/image/image_name.hpp"

namespace memscribe {

namespace {

constexpr std::string_view memory_image_extension = ".mem";

}  // namespace

std::string derive_output_name(std::string_view script_name) {
    // Without a "." rfind gives npos, and the whole name is the base.
    const std::string_view base = script_name.substr(0, script_name.rfind('.'));
    return std::string(base).append(memory_image_extension);
}

bool cut_falls_in_folder(std::string_view script_name) {
    const std::size_t dot = script_name.rfind('.');
    const std::size_t folder = folder_end(script_name);
    return dot != std::string_view::npos && folder != std::string_view::npos && dot < folder;
}

}  // namespace memscribe
