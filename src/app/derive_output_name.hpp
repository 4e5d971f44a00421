#pragma once

#include <string>
#include <string_view>

namespace memscribe {

// Cuts the script name at its last "." (wherever it stands, directories
// included) and appends ".mem".
std::string derive_output_name(std::string_view input_name);

}  // namespace memscribe
