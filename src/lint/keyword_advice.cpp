/*
 * Guesses the command meant by text that the converter does not read as one, and spells it as it
 * would be read. A lone piece is tried against the keywords in falling order of certainty: other
 * letter case, a keyword with something stuck to it, then a spelling one edit away. Text written
 * as a function call is taken apart at its commas and put together again as a plain line. A
 * suggestion stays empty where the meaning is not clear.
 */
#include "lint/keyword_advice.hpp"

#include <algorithm>
#include <cstddef>

#include "lint/literal_advice.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/script/script_bytes.hpp"

namespace memscribe::lint {

namespace {

// Bytes of 0x80 and above are no letters here, which lets a keyword followed by a non-breaking
// space be recognised below.
bool is_ascii_letter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

std::string lower_case(std::string_view piece) {
    std::string lower(piece);
    for (char& byte : lower) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return lower;
}

// Whether `longer` is `shorter` with one byte added.
bool one_byte_added(std::string_view longer, std::string_view shorter) {
    // `longer` must be exactly one byte longer: that keeps its index and the substr in range even
    // when all of `shorter` matches. For "wxal" and "wal" the scan stops at 1, and "al" equals
    // "al".
    std::size_t at = 0;
    while (at < shorter.size() && longer[at] == shorter[at]) {
        ++at;
    }
    return longer.substr(at + 1) == shorter.substr(at);
}

// One edit is a byte added, dropped or replaced, or two neighbours swapped; equal texts pass as
// well.
bool within_one_edit(std::string_view piece, std::string_view keyword) {
    if (piece.size() + 1 == keyword.size()) {
        return one_byte_added(keyword, piece);
    }
    if (piece.size() == keyword.size() + 1) {
        return one_byte_added(piece, keyword);
    }
    if (piece.size() != keyword.size()) {
        return false;
    }
    std::size_t at = 0;
    while (at < piece.size() && piece[at] == keyword[at]) {
        ++at;
    }
    if (at == piece.size()) {
        return true;
    }
    // Without this case a swap would count as two replacements: "wla" differs from "wal" at 1, the
    // pair matches crosswise, and the comparison goes on behind both bytes.
    const bool swapped =
        at + 1 < piece.size() && piece[at] == keyword[at + 1] && piece[at + 1] == keyword[at];
    const std::size_t after = swapped ? at + 2 : at + 1;
    return piece.substr(after) == keyword.substr(after);
}

// What stands for a separator after a keyword: a comma, or bytes that a
// non-breaking space or the like is made of.
std::string_view without_separator_stand_in(std::string_view rest) {
    std::size_t skipped = 0;
    while (skipped < rest.size() &&
           (rest[skipped] == ',' || static_cast<unsigned char>(rest[skipped]) >= 0x80)) {
        ++skipped;
    }
    return rest.substr(skipped);
}

}  // namespace

bool is_keyword(std::string_view piece) {
    return opcode_of_keyword(piece) != Opcode::none;
}

// Meant for a piece that is_keyword refuses: an exact keyword would also be answered with the
// remark on lower case.
KeywordAdvice advise_keyword(std::string_view piece) {
    const std::string lower = lower_case(piece);
    if (is_keyword(lower)) {
        return {"keywords are lower case", lower};
    }
    const std::string_view head = std::string_view(lower).substr(0, keyword_length);
    // With a letter behind the keyword the piece is more likely a misspelling, so "wale" goes on
    // to the edit test. The rest is cut from `piece`, not from `lower`, and keeps its case:
    // "SLP0xA5" gives "slp 0xA5".
    if (piece.size() > keyword_length && is_keyword(head) && !is_ascii_letter(piece[keyword_length])) {
        const std::string_view rest = piece.substr(keyword_length);
        const std::string_view meant_rest = without_separator_stand_in(rest);
        std::string suggestion(head);
        if (!meant_rest.empty()) {
            suggestion.append(" ").append(meant_rest);
        }
        const bool comment_mark = is_comment_mark(rest.front());
        return {comment_mark ? "a comment begins only at the start of a piece"
                             : "there is no separator after the keyword",
                suggestion};
    }
    std::string_view near;
    for (const CommandEntry& command : commands) {
        if (within_one_edit(lower, command.keyword)) {
            // A second keyword as near makes the guess ambiguous: "al" is one byte from both wal
            // and ral, so nothing is suggested.
            if (!near.empty()) {
                return {};
            }
            near = command.keyword;
        }
    }
    return {"", std::string(near)};
}

// Empty unless a keyword, in its exact case, is directly followed by "(". From there on the advice
// is given in any case, and its suggestion is filled in only if the whole call can be rewritten:
// "wal(0x10, 0xA5);" becomes "wal 0x10 0xA5".
std::optional<KeywordAdvice> advise_call(std::string_view text) {
    const std::string_view keyword = text.substr(0, keyword_length);
    if (!is_keyword(keyword) || text.size() <= keyword_length || text[keyword_length] != '(') {
        return std::nullopt;
    }
    KeywordAdvice advice{"a command takes no parentheses or commas", ""};
    std::string_view inner = text.substr(keyword_length + 1);
    if (!inner.empty() && inner.back() == ';') {
        inner.remove_suffix(1);
    }
    if (inner.empty() || inner.back() != ')') {
        return advice;
    }
    inner.remove_suffix(1);
    if (inner.find_first_of("()") != std::string_view::npos) {
        return advice;
    }
    // The dereference relies on the is_keyword test above.
    const CommandEntry& command = *find_command(opcode_of_keyword(keyword));
    std::string line(keyword);
    std::size_t count = 0;
    // Blank parentheses hold no argument rather than one empty one, so "wfi()" becomes "wfi".
    const bool none = inner.find_first_not_of(separator_bytes) == std::string_view::npos;
    while (!none) {
        const std::size_t comma = std::min(inner.find(','), inner.size());
        std::string_view part = inner.substr(0, comma);
        const std::size_t first = part.find_first_not_of(separator_bytes);
        part = first == std::string_view::npos
                   ? std::string_view()
                   : part.substr(first, part.find_last_not_of(separator_bytes) - first + 1);
        // The count is tested before it indexes `fields`. An empty part, as in "wal(0x10,,1)",
        // ends the attempt, since leaving it out would move the later values to other fields.
        if (part.empty() || count == command.arguments_read || !plain_value(part, command.fields[count])) {
            return advice;
        }
        line.append(" ").append(part);
        ++count;
        // No comma was left, so this was the last part; removing a prefix one past it would
        // overrun `inner`.
        if (comma == inner.size()) {
            break;
        }
        inner.remove_prefix(comma + 1);
    }
    advice.suggestion = std::move(line);
    return advice;
}

}  // namespace memscribe::lint
