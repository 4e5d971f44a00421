#pragma once

#include <array>
#include <cstddef>

#include "io/diagnostic_codes.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// Every finding of memscribe-dump, in the order of the decoder's kinds: its
// code, which users and scripts match on and so never changes once released,
// its severity and what it is.
// clang-format off
inline constexpr std::array<CodeRow<FindingKind>, static_cast<std::size_t>(FindingKind::zero_data_word_last) + 1>
code_table = {{
    {FindingKind::too_few_digits, "too-short", Severity::error, true,
     "a line holds fewer than 40 binary digits",
     "Every line of an image is one word of 40 binary digits."},
    {FindingKind::too_long, "too-long", Severity::error, true,
     "a line is longer than 40 binary digits",
     "Every line of an image is one word of 40 binary digits."},
    {FindingKind::not_binary, "not-binary", Severity::error, true,
     "a line holds a byte that is not a binary digit",
     "A simulator's reader takes such a word as unknown bits."},
    {FindingKind::empty_line, "empty-line", Severity::error, true,
     "a line is empty",
     "memscribe writes no empty line; a reader may stop or skip there."},
    {FindingKind::no_line_feed, "no-line-feed", Severity::error, true,
     "the last line has no line feed",
     "memscribe ends every line, the last one included."},
    {FindingKind::mixed_line_ends, "mixed-line-ends", Severity::error, true,
     "lines end in CR LF and in LF alone in one image",
     "memscribe ends every line of an image alike, as its host does."},
    {FindingKind::unknown_opcode, "unknown-opcode", Severity::error, true,
     "a command word's opcode names no command",
     "The opcodes are 1 (wal), 2 (ral), 6 (wfi) and 7 (slp)."},
    {FindingKind::missing_data_word, "missing-data-word", Severity::error, true,
     "a wal is the last word, without its data word",
     "Each wal is followed by the word of its data and strobe."},
    {FindingKind::no_end_word, "no-end-word", Severity::error, true,
     "the image does not end with the all-zero end word",
     "The image was likely cut short."},
    {FindingKind::words_after_end, "words-after-end", Severity::error, true,
     "words follow the end word",
     "A reader stops at the end word and never sees them."},
    {FindingKind::zero_data_word_last, "zero-data-word-last", Severity::note, true,
     "the image ends on the all-zero data word of a wal",
     "A reader that stops at the first zero word takes it for the end word."},
}};
// clang-format on
// A row left out leaves a zeroed row behind, out of its place.
static_assert(rows_in_code_order(code_table), "each finding's row at its place");

// The decoder says which findings make an image invalid; the table's
// severities agree with it.
constexpr bool severities_agree_with_validity() {
    for (const CodeRow<FindingKind>& row : code_table) {
        if ((row.severity == Severity::error) != is_error(row.code)) {
            return false;
        }
    }
    return true;
}
static_assert(severities_agree_with_validity(), "errors are what makes an image invalid");

}  // namespace memscribe::dump
