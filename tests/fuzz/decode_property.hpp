#pragma once

#include <string_view>

#include "memscribe/script/stimulus_command.hpp"

namespace memscribe::fuzzing {

// Holds the image decoder against the encoder and against any bytes; a
// breach aborts, as in the rest of the fuzz target.
//   - The words that encode_command gives for `command`, spelled and ended by
//     the end word, decode back to its opcode and fields, with no finding;
//     so do the same words as values.
//   - `bytes` read as an image: every finding lies on one of its lines, every
//     non-empty line takes a word's place, a line handed over by its head and
//     length gives what the whole line gives, and an image found valid is
//     exactly the spelling of its words.
void check_decoding(std::string_view bytes, const StimulusCommand& command);

}  // namespace memscribe::fuzzing
