#include "lint/argument_findings.hpp"

#include <algorithm>
#include <string>

#include "lint/literal_advice.hpp"
#include "lint/message_text.hpp"
#include "memscribe/script/script_bytes.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {

namespace {

std::string_view without_sign(std::string_view number) {
    return !number.empty() && is_sign(number.front()) ? number.substr(1) : number;
}

std::string hex(std::uint64_t value) {
    return std::string(spell_hex(value).view());
}

// A piece runs from a 0-based `begin` up to, but not including, `end`; a finding holds 1-based
// columns with the last one included. So `begin` gains 1 and `end` stays: offsets 4 to 7 become
// columns 5 to 7.
Finding finding_over(Code code, const ArgumentPiece& piece, const KeptLine& kept, std::string message,
                     std::string suggestion = {}) {
    return Finding{code, kept.line, piece.begin + 1, piece.end, std::move(message), std::move(suggestion)};
}

// "operand '0x1FFFFFFFF'", or "the operand at column 5004" past the kept bytes.
std::string described(const ArgumentPiece& piece, std::string_view field_name, const KeptLine& kept) {
    // Past the kept bytes the quote itself names the field, so the name is not put in front a
    // second time.
    if (piece.begin >= kept.bytes.size()) {
        return kept.quote(piece.begin, piece.end, field_name);
    }
    return std::string(field_name) + " " + kept.quote(piece.begin, piece.end);
}

void add_field_overflow(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                        std::vector<Finding>& findings) {
    const FieldLayout& layout = layout_of(field);
    if (piece.value >= lowest_accepted(layout.width) && piece.value <= highest_accepted(layout.width)) {
        return;
    }
    // The bits that survive the cut to the field's width: 0x1FFFFFFFF in a 32-bit field leaves
    // 0xffffffff.
    const auto bits = static_cast<std::uint64_t>(piece.value) & field_mask(layout.width);
    findings.push_back(finding_over(Code::field_overflow, piece, kept,
                                    lead_in(Code::field_overflow) + described(piece, layout.name, kept) +
                                        " does not fit in " + std::to_string(layout.width) + " bits; only " +
                                        hex(bits) + " is written"));
}

}  // namespace

// Cuts the range to the bytes that were kept: with 10 kept, 8 to 15 gives the last two, and a
// range starting at 10 gives nothing. Expects `begin` not to lie past `end`.
std::string_view KeptLine::text(std::uint64_t begin, std::uint64_t end) const {
    const std::uint64_t size = bytes.size();
    if (begin >= size) {
        return {};
    }
    return bytes.substr(static_cast<std::size_t>(begin),
                        static_cast<std::size_t>(std::min(end, size) - begin));
}

void KeptLine::append_quote(std::string& message, std::uint64_t begin, std::uint64_t end,
                            std::string_view what) const {
    // An empty range is left to the quoting below even at the end of the kept bytes, as it has no
    // lost text to point at.
    if (begin >= bytes.size() && begin < end) {
        message.append("the ").append(what).append(" at column ").append(std::to_string(begin + 1));
        return;
    }
    // A piece that runs on past the kept bytes is cut short, as a long one is.
    append_quoted(message, text(begin, end), end > bytes.size());
}

std::string KeptLine::quote(std::uint64_t begin, std::uint64_t end, std::string_view what) const {
    std::string message;
    append_quote(message, begin, end, what);
    return message;
}

std::string follows_from_stray(std::uint64_t column) {
    return "it follows from the stray byte at column " + std::to_string(column);
}

// A value read, in the base its piece was written in: hex for hex, so that
// '0xDEADBEEFh' reads as 0xdeadbeef rather than as 3735928559.
std::string value_as_written(std::int64_t value, unsigned base) {
    if (base != 16) {
        return std::to_string(value);
    }
    // Negated as unsigned, since the lowest 64-bit value has no positive signed counterpart. For
    // -16 this gives 16, spelled with the sign in front as -0x10.
    const auto magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-" : "") + hex(magnitude);
}

void add_doubtful_argument_findings(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                                    std::vector<Finding>& findings, std::uint64_t stray_column,
                                    const ArgumentPlace& place) {
    const std::string_view number = kept.text(piece.begin, piece.number_end);
    const std::string_view rest = kept.text(piece.number_end, piece.end);
    // On a long line the piece may run past the kept bytes: then it is not
    // known whole, and no advice is given on it.
    const bool piece_kept = piece.end <= kept.bytes.size();
    const LiteralAdvice advice =
        piece_kept && stray_column == 0
            ? advise_literal(PieceReading{kept.text(piece.begin, piece.end), number.size(), piece.reading,
                                          piece.base, place},
                             field)
            : LiteralAdvice{};
    const Code stop_code = is_foreign(advice.form) ? Code::foreign_literal : Code::number_stops_early;
    std::string hint = stray_column != 0 ? follows_from_stray(stray_column) : std::string(advice.hint);
    if (!advice.value_note.empty()) {
        hint.append("; ").append(advice.value_note);
    }
    if (piece.reading == NumberReading::no_digits) {
        const Code code = is_foreign(advice.form) ? Code::foreign_literal : Code::not_a_number;
        findings.push_back(finding_over(code, piece, kept,
                                        with_advice(lead_in(code) + kept.quote(piece.begin, piece.end) +
                                                        " has no leading number and reads as 0",
                                                    hint, advice.suggestion),
                                        advice.suggestion));
        return;
    }
    if (piece.reading == NumberReading::out_of_range) {
        findings.push_back(finding_over(Code::out_of_range, piece, kept,
                                        lead_in(Code::out_of_range) + kept.quote(piece.begin, piece.end) +
                                            " is outside the signed 64-bit range and reads as 0"));
        return;
    }
    if (piece.base == 8 && without_sign(number) == "0" && !rest.empty() && is_hex_mark(rest.front())) {
        // "0x" without a hex digit reads as the octal 0 and an ignored rest.
        findings.push_back(finding_over(Code::not_a_number, piece, kept,
                                        lead_in(Code::not_a_number) + kept.quote(piece.begin, piece.end) +
                                            " has no hex digit after " +
                                            quoted("0" + std::string(1, rest.front())) + " and reads as 0"));
        return;
    }
    if (piece.number_end < piece.end) {
        findings.push_back(
            finding_over(stop_code, piece, kept,
                         with_advice(lead_in(stop_code) + kept.quote(piece.begin, piece.end) + " reads as " +
                                         value_as_written(piece.value, piece.base) + "; " +
                                         kept.quote(piece.number_end, piece.end, "rest") + " is ignored",
                                     hint, advice.suggestion),
                         advice.suggestion));
    }
    add_field_overflow(piece, field, kept, findings);
    // A number that stops early has its finding already, which tells how it reads.
    if (piece.base == 8 && piece.number_end == piece.end && (piece.value >= 8 || piece.value <= -8)) {
        // Both readings, as which was meant is not known: no suggestion.
        const std::string_view written = kept.text(piece.begin, piece.number_end);
        const std::string_view digits = without_sign(written);
        const std::string decimal =
            std::string(written.substr(0, written.size() - digits.size())) +
            std::string(digits.substr(std::min(digits.find_first_not_of('0'), digits.size())));
        // Past the kept bytes the digits are not known, only the value.
        const bool digits_kept = piece.number_end <= kept.bytes.size();
        findings.push_back(finding_over(Code::octal, piece, kept,
                                        lead_in(Code::octal) + kept.quote(piece.begin, piece.number_end) +
                                            " has a leading 0, so it reads as the octal " +
                                            std::to_string(piece.value) +
                                            (digits_kept ? ", not as the decimal " + decimal : "")));
    }
}

}  // namespace memscribe::lint
