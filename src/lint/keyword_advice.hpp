#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace memscribe::lint {

// Whether a piece is one of the four keywords, byte for byte.
bool is_keyword(std::string_view piece);

// Why a first piece that is no keyword may have been meant as one, and the
// text that likely was meant; both empty when nothing fits.
struct KeywordAdvice {
    std::string hint;
    std::string suggestion;
};

// Tries, in this order: the piece in lower case; a keyword with bytes stuck
// to it (the rest goes after a blank, and a comma or non-ASCII bytes that
// stood for one are dropped); a keyword one edit away (a byte changed, added,
// left out, or two neighbours swapped), when exactly one is.
KeywordAdvice advise_keyword(std::string_view piece);

// A command written as a function call, "wal(0x10, 0xA5)" or with a ';'
// behind it, from its keyword to its last piece: the line it means, where
// every argument is a plain number that fits its field, or the hint alone.
// None for a text that is no such call.
std::optional<KeywordAdvice> advise_call(std::string_view text);

}  // namespace memscribe::lint
