/*
 * Pairs image words with script words by place, keeping the first difference and counting the
 * later ones. Both entry points save the script's end word before they report, since a difference
 * carries a copy of it.
 */
#include "dump/stale_check.hpp"

namespace memscribe::dump {

namespace {

// The column of the first binary digit in which two words differ; digit 1
// is bit 39.
std::uint64_t first_differing_column(InstructionWord one, InstructionWord other) {
    // Bit 39 gives column 1 and bit 0 gives column 40. Equal words would run on to 41, so compare
    // calls this only for unequal values.
    std::uint64_t column = 1;
    for (InstructionWord bit = InstructionWord{1} << (instruction_word_bits - 1); bit != 0; bit >>= 1) {
        if (((one ^ other) & bit) != 0) {
            break;
        }
        ++column;
    }
    return column;
}

}  // namespace

void StaleCheck::compare(const DecodedWord& image, const std::optional<ScriptWord>& script) {
    // Saved ahead of the readable check, or an end word opposite an unreadable image word would be
    // lost.
    if (script && script->end) {
        script_end_ = *script;
    }
    if (!image.readable) {
        return;
    }
    if (!script) {
        differ({image.index, image.line, 1, image.value, std::nullopt, script_end_});
    } else if (script->value != image.value) {
        differ({image.index, image.line, first_differing_column(image.value, script->value), image.value,
                script, script_end_});
    }
}

void StaleCheck::missing(const ScriptWord& script, std::uint64_t last_line) {
    if (script.end) {
        script_end_ = script;
    }
    differ({script.index, last_line > 0 ? last_line : 1, 1, std::nullopt, script, script_end_});
}

void StaleCheck::differ(const WordDifference& difference) {
    if (first_) {
        ++differing_after_;
    } else {
        first_ = difference;
    }
}

}  // namespace memscribe::dump
