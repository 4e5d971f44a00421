#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dump/table_texts.hpp"
#include "io/diagnostic_codes.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// Every finding of memscribe-dump: the decoder's kinds, in their order, then
// those of the dump itself.
enum class Code : std::uint8_t {
    too_short,
    too_long,
    not_binary,
    empty_line,
    no_line_feed,
    mixed_line_ends,
    unknown_opcode,
    missing_data_word,
    no_end_word,
    words_after_end,
    zero_data_word_last,
    stale_image,     // the image differs from the script given with --source
    depth_exceeded,  // the image holds more words than --depth
};

constexpr Code code_of(FindingKind kind) {
    return static_cast<Code>(kind);
}

// Each finding's code, which users and scripts match on and so never changes
// once released, its severity and what it is.
// clang-format off
inline constexpr std::array<CodeRow<Code>, static_cast<std::size_t>(Code::depth_exceeded) + 1>
code_table = {{
    {Code::too_short, "too-short", Severity::error, true,
     "a line holds fewer than 40 binary digits",
     "Every line of an image is one word of 40 binary digits."},
    {Code::too_long, "too-long", Severity::error, true,
     "a line is longer than 40 binary digits",
     "Every line of an image is one word of 40 binary digits."},
    {Code::not_binary, "not-binary", Severity::error, true,
     "a line holds a byte that is not a binary digit",
     "A simulator's reader takes such a word as unknown bits."},
    {Code::empty_line, "empty-line", Severity::error, true,
     "a line is empty",
     "memscribe writes no empty line; a reader may stop or skip there."},
    {Code::no_line_feed, "no-line-feed", Severity::error, true,
     "the last line has no line feed",
     "memscribe ends every line, the last one included."},
    {Code::mixed_line_ends, "mixed-line-ends", Severity::error, true,
     "lines end in CR LF and in LF alone in one image",
     "memscribe ends every line of an image alike, as its host does."},
    {Code::unknown_opcode, "unknown-opcode", Severity::error, true,
     "a command word's opcode names no command",
     unknown_opcode_explanation.view()},
    {Code::missing_data_word, "missing-data-word", Severity::error, true,
     missing_data_word_summary.view(),
     missing_data_word_explanation.view()},
    {Code::no_end_word, "no-end-word", Severity::error, true,
     "the image does not end with the all-zero end word",
     "The image was likely cut short."},
    {Code::words_after_end, "words-after-end", Severity::error, true,
     "words follow the end word",
     "A reader stops at the end word and never sees them."},
    {Code::zero_data_word_last, "zero-data-word-last", Severity::note, true,
     zero_data_word_last_summary.view(),
     "A reader that stops at the first zero word takes it for the end word."},
    {Code::stale_image, "stale-image", Severity::error, true,
     "the image differs from the script given with --source",
     "The image was made from another version of the script: convert it again."},
    {Code::depth_exceeded, "depth-exceeded", Severity::error, true,
     "the image holds more words than --depth",
     "A memory of that many words, as a bench declares it, cannot hold the image."},
}};
// clang-format on
// A row left out leaves a zeroed row behind, out of its place.
static_assert(rows_in_code_order(code_table), "each finding's row at its place");

// The decoder says which findings make an image invalid; the table's
// severities agree with it.
constexpr bool severities_agree_with_validity() {
    for (const CodeRow<Code>& row : code_table) {
        if (row.code < Code::stale_image &&
            (row.severity == Severity::error) != is_error(static_cast<FindingKind>(row.code))) {
            return false;
        }
    }
    return true;
}
// The decoder's kinds stand first, each at its own value.
static_assert(code_of(FindingKind::zero_data_word_last) == Code::zero_data_word_last,
              "one code for each of the decoder's kinds, in its order");
static_assert(severities_agree_with_validity(), "errors are what makes an image invalid");

}  // namespace memscribe::dump
