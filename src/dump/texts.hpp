#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dump/stale_check.hpp"
#include "memscribe/image/decode_image.hpp"

// Every text memscribe-dump shows besides its listing and script lines and
// the messages it shares with memscribe-lint: the help, the version, and the
// message of every finding, made in this one place from the numbers that the
// decoder reports.
namespace memscribe::dump::texts {

inline constexpr std::string_view program_name = "memscribe-dump";
// Where the codes are described in full: the manual page, as a URI.
inline constexpr std::string_view manual_uri = "man:memscribe-dump(1)";

// The help, with the codes as the code table has them.
std::string help();
std::string_view version();

std::string message(const Finding& finding);

// The error at the first word that differs from what `script` gives, and
// the note that counts the words that differ after it.
std::string stale_image_message(const WordDifference& difference, std::string_view script);
std::string stale_image_note(std::uint64_t differing_after);

// That the image holds `words` words, more than --depth.
std::string depth_exceeded_message(std::uint64_t words, std::uint64_t depth);

// That --word names a word past the image's last.
std::string word_out_of_range(std::uint64_t word, std::string_view image, std::uint64_t words);

}  // namespace memscribe::dump::texts
