#pragma once

#include <string>
#include <string_view>

#include "memscribe/image/decode_image.hpp"

// Every text memscribe-dump shows besides its listing and script lines and
// the messages it shares with memscribe-lint: the help, the version, and the
// message of every finding, made in this one place from the numbers that the
// decoder reports.
namespace memscribe::dump::texts {

inline constexpr std::string_view program_name = "memscribe-dump";

// The help, with the codes as the code table has them.
std::string help();
std::string_view version();

std::string message(const Finding& finding);

}  // namespace memscribe::dump::texts
