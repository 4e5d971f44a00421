#pragma once

#include <cstdint>
#include <optional>

#include "dump/script_words.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// The first word at which an image and the script it was made from part:
// the image's word differs from the script's, or one of them has no word
// there. At least one of the two is present.
struct WordDifference {
    std::uint64_t word;  // its place, from 0
    // Where the image tells it: the word's line and its first digit that
    // differs; for a missing word, the image's last word, column 1.
    std::uint64_t image_line;
    std::uint64_t image_column;
    std::optional<InstructionWord> image_value;  // none: the image has no word there
    std::optional<ScriptWord> script_word;       // none: the script gives no word there
    // For a word the script does not give: the script's end word, the last
    // it gives.
    ScriptWord script_end;
};

// Lines an image's words up with those a script gives, position by position,
// and keeps the first that differ and how many differ after it; nothing
// else, so an image of any length takes the same memory. A word that is not
// 40 binary digits is an error of its own and is not compared.
class StaleCheck {
public:
    // The image's next word, beside the script's word at its place, or none
    // when the script gives no more.
    void compare(const DecodedWord& image, const std::optional<ScriptWord>& script);
    // A word the script gives after the image's last word; `last_line` is the
    // line of that last word (0 for an image without a word).
    void missing(const ScriptWord& script, std::uint64_t last_line);

    const std::optional<WordDifference>& first() const { return first_; }
    // How many words after the first differ, by position.
    std::uint64_t differing_after() const { return differing_after_; }

private:
    void differ(const WordDifference& difference);

    std::optional<WordDifference> first_;
    std::uint64_t differing_after_ = 0;
    ScriptWord script_end_{};
};

}  // namespace memscribe::dump
