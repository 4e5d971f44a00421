#pragma once

#include <string>
#include <string_view>

namespace memscribe::lint {

// How a diff's lines reach its reader: on a host whose text mode writes a
// line feed as CR LF, a CR LF line end of the script is written as a line
// feed alone, which comes out as the CR LF it was.
enum class DiffLineEnds : unsigned char { as_in_script, text_mode_adds_cr };

// A unified diff from the script `before` to `after`, the same script with
// suggestions applied, which changes no line end, so that each holds the
// same lines. Both `patch -p0` and `git apply -p0` apply it to the file
// `name` from the folder the name is relative to.
//
// Each changed line has a hunk of its own, but lines next to each other share
// one: both tools refuse hunks that touch. A hunk holds no line before its
// changes and, where the script goes on, one after them, so that it lies
// apart from the next. The text after its "@@" line, which both tools pass
// over, gives the words its lines give before and after the change, as
// "word N: OLD -> NEW" for each, joined by ", ", with "-" for a word that is
// absent and N the word's place in the image after the change. Empty when
// nothing changed.
std::string fix_diff(std::string_view name, std::string_view before, std::string_view after,
                     DiffLineEnds line_ends);

}  // namespace memscribe::lint
