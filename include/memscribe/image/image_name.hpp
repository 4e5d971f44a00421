#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace memscribe {

// The image's name from the script's: the script name cut at its last "."
// (wherever it stands, folder names included) with ".mem" appended. Names
// are byte strings, used byte for byte.
std::string derive_output_name(std::string_view script_name);

// Where the last folder name of a name ends: the place of its last "/" or
// "\", both of which end a folder name on every host; npos for a name
// without a folder.
constexpr std::size_t folder_end(std::string_view name) {
    return name.find_last_of("/\\");
}

// Whether that last "." lies in a folder name ("old.dir/stim" gives
// "old.mem"), so that the image lands outside the script's folder.
bool cut_falls_in_folder(std::string_view script_name);

}  // namespace memscribe
