#pragma once

#include <string>
#include <string_view>

#include "memscribe/image/decode_image.hpp"

// Every text memscribe-dump shows besides its listing and script lines: the
// help, the version, and the message of every finding, made in this one
// place from the numbers that the decoder reports.
namespace memscribe::dump::texts {

inline constexpr std::string_view program_name = "memscribe-dump";

std::string_view help();
std::string_view version();

// "error" or "note".
std::string_view severity(FindingKind kind);
std::string message(const Finding& finding);

// One line of the program itself, not about a place in an image:
// "memscribe-dump: TEXT".
std::string program_message(std::string_view text);

}  // namespace memscribe::dump::texts
