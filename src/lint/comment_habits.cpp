#include "lint/comment_habits.hpp"

#include <algorithm>

#include "memscribe/script/script_bytes.hpp"

namespace memscribe::lint {

namespace {

bool all_digits_of(std::string_view digits, unsigned base) {
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [base](char byte) { return is_digit_of(byte, base); });
}

// Whether the converter reads `text` whole as a number: a sign, then 0x hex
// or decimal digits.
bool reads_whole_as_number(std::string_view text) {
    if (!text.empty() && is_sign(text.front())) {
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && is_hex_mark(text[1])) {
        return all_digits_of(text.substr(2), 16);
    }
    return all_digits_of(text, 10);
}

// "#" directly followed by "$" or a digit: an assembler's immediate.
bool looks_immediate(std::string_view piece) {
    return piece.size() >= 2 && piece[0] == '#' && (piece[1] == '$' || is_digit_of(piece[1], 10));
}

// The converter's spelling of an immediate for `field`: "#$10" as 0x10,
// "#0x10" as itself, "#5" as 5. Empty where its value is not unique (a
// leading 0 is octal to some assemblers and decimal to others), where a byte
// is no digit, or where the value does not fit the field.
std::string immediate_spelling(std::string_view piece, Field field) {
    const std::string_view body = piece.substr(1);
    std::string spelling;
    std::string_view digits;
    unsigned base = 16;
    if (body.front() == '$') {
        digits = body.substr(1);
        spelling = "0x" + std::string(digits);
    } else if (body.size() > 2 && body[0] == '0' && is_hex_mark(body[1])) {
        digits = body.substr(2);
        spelling = std::string(body);
    } else if (body.size() == 1 || body.front() != '0') {
        digits = body;
        base = 10;
        spelling = std::string(body);
    }
    if (!all_digits_of(digits, base)) {
        return {};
    }
    const auto highest = static_cast<std::uint64_t>(highest_accepted(layout_of(field).width));
    std::uint64_t value = 0;
    for (const char byte : digits) {
        value = value * base + digit_value(byte);
        if (value > highest) {
            return {};
        }
    }
    return spelling;
}

std::string_view text_of(std::string_view line, Span span) {
    return line.substr(static_cast<std::size_t>(span.begin), static_cast<std::size_t>(span.end - span.begin));
}

// The immediates that begin the comment at `first`, in the places from
// `given` on: the range they take and their spelling, where every one of
// them is clear and nothing that would read as an argument follows them.
HiddenArguments immediates(std::string_view line, Span first, std::size_t given,
                           const CommandEntry& command) {
    HiddenArguments hidden{HiddenArguments::Kind::immediate, first, {}};
    std::string spelled;
    Span covered = first;
    Span at = first;
    std::size_t place = given;
    while (at.begin < at.end && place < command.arguments_read) {
        const std::string spelling = immediate_spelling(text_of(line, at), command.fields[place]);
        if (spelling.empty()) {
            break;
        }
        spelled.append(spelled.empty() ? "" : " ").append(spelling);
        covered.end = at.end;
        ++place;
        at = next_piece(line, at.end, line.size());
    }
    if (spelled.empty()) {
        return hidden;
    }
    // What follows must stay a comment, and say nothing of the places left.
    const std::string_view rest = text_of(line, at);
    const bool rest_is_comment =
        rest.empty() ||
        (is_comment_mark(rest.front()) && (!looks_immediate(rest) || place == command.arguments_read));
    if (rest_is_comment) {
        hidden.range = covered;
        hidden.suggestion = std::move(spelled);
    }
    return hidden;
}

}  // namespace

Span next_piece(std::string_view line, std::uint64_t from, std::uint64_t end) {
    end = std::min<std::uint64_t>(end, line.size());
    std::uint64_t begin = from;
    while (begin < end && is_separator(line[static_cast<std::size_t>(begin)])) {
        ++begin;
    }
    std::uint64_t after = begin;
    while (after < end && !is_separator(line[static_cast<std::size_t>(after)])) {
        ++after;
    }
    return begin < end ? Span{begin, after} : Span{end, end};
}

std::size_t foreign_mark_length(std::string_view piece) {
    if (piece.size() < 2) {
        return 0;
    }
    const std::string_view mark = piece.substr(0, 2);
    if (mark == "//" || mark == "/*") {
        return 2;
    }
    // "--5" is more likely a doubled sign than a comment.
    if (mark == "--" && (piece.size() == 2 || !is_digit_of(piece[2], 10))) {
        return 2;
    }
    return 0;
}

bool is_remark(std::string_view piece) {
    return piece == "rem" || piece == "REM";
}

std::optional<HiddenArguments> hidden_arguments(std::string_view line, std::uint64_t comment_begin,
                                                std::size_t given, const CommandEntry& command) {
    if (given >= command.arguments_read || comment_begin >= line.size()) {
        return std::nullopt;
    }
    const Span first = next_piece(line, comment_begin, line.size());
    const std::string_view piece = text_of(line, first);
    if (looks_immediate(piece)) {
        return immediates(line, first, given, command);
    }
    // A number behind a mark is hidden only where it would be the first argument.
    if (given != 0) {
        return std::nullopt;
    }
    if (piece.size() == 1) {
        const Span number = next_piece(line, first.end, line.size());
        if (number.begin < number.end && reads_whole_as_number(text_of(line, number))) {
            return HiddenArguments{
                HiddenArguments::Kind::number_after_keyword, {first.begin, number.end}, {}};
        }
        return std::nullopt;
    }
    if (reads_whole_as_number(piece.substr(1))) {
        return HiddenArguments{HiddenArguments::Kind::number_after_keyword, first, {}};
    }
    return std::nullopt;
}

}  // namespace memscribe::lint
