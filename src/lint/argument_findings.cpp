#include "lint/argument_findings.hpp"

#include <algorithm>
#include <string>

#include "lint/message_text.hpp"
#include "memscribe/script/script_bytes.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {

namespace {

// Exponents up to this many zeros still give a number that fits.
constexpr std::size_t longest_decimal = 18;
constexpr std::size_t most_binary_digits = 64;

struct Advice {
    std::string_view hint;
    std::string suggestion;
};

bool all_digits_of(std::string_view text, unsigned base) {
    for (const char byte : text) {
        if (!is_digit_of(byte, base)) {
            return false;
        }
    }
    return true;
}

std::string_view without_sign(std::string_view number) {
    return !number.empty() && (number.front() == '+' || number.front() == '-') ? number.substr(1) : number;
}

std::string hex(std::uint64_t value) {
    return std::string(spell_hex(value).view());
}

Finding finding_over(Code code, const ArgumentPiece& piece, const KeptLine& kept, std::string message,
                     std::string suggestion = {}) {
    return Finding{code, kept.line, piece.begin + 1, piece.end, std::move(message), std::move(suggestion)};
}

// Why a number may stop where it does, and what was likely meant; `number`
// is what is read, `rest` what is ignored.
Advice stop_advice(std::string_view number, std::string_view rest, unsigned base) {
    const std::string_view sign = number.substr(0, number.size() - without_sign(number).size());
    const std::string_view digits = without_sign(number);
    if (is_comment_mark(rest.front())) {
        return {"a comment begins only at the start of a piece",
                std::string(number) + " " + std::string(rest)};
    }
    if (digits == "0" && (rest.front() == 'b' || rest.front() == 'B')) {
        const std::string_view binary = rest.substr(1);
        if (binary.empty() || binary.size() > most_binary_digits || !all_digits_of(binary, 2)) {
            return {"there is no binary prefix", ""};
        }
        std::uint64_t value = 0;
        for (const char byte : binary) {
            value = value << 1 | static_cast<std::uint64_t>(byte - '0');
        }
        return {"there is no binary prefix", std::string(sign) + hex(value)};
    }
    if (base == 8 && (rest.front() == '8' || rest.front() == '9')) {
        const std::string decimal = std::string(digits) + std::string(rest);
        if (!all_digits_of(rest, 10)) {
            return {"a leading 0 makes a number octal, which has no digit 8 or 9", ""};
        }
        const std::size_t first = decimal.find_first_not_of('0');
        return {"a leading 0 makes a number octal, which has no digit 8 or 9",
                std::string(sign) + decimal.substr(first)};
    }
    if (rest.front() == '_') {
        std::string joined(number);
        for (const char byte : rest) {
            if (byte != '_') {
                if (!is_digit_of(byte, base)) {
                    return {"digits take no separator", ""};
                }
                joined.push_back(byte);
            }
        }
        return {"digits take no separator", joined};
    }
    if (base == 10 && (rest.front() == 'e' || rest.front() == 'E')) {
        const std::string_view exponent = rest.substr(1);
        if (exponent.empty() || !all_digits_of(exponent, 10) || exponent.size() > 2) {
            return {"there is no exponent", ""};
        }
        const auto zeros = static_cast<std::size_t>(std::stoi(std::string(exponent)));
        if (digits.size() + zeros > longest_decimal) {
            return {"there is no exponent", ""};
        }
        return {"there is no exponent", std::string(number) + std::string(zeros, '0')};
    }
    return {};
}

void add_field_overflow(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                        std::vector<Finding>& findings) {
    const FieldLayout& layout = layout_of(field);
    if (piece.value >= lowest_accepted(layout.width) && piece.value <= highest_accepted(layout.width)) {
        return;
    }
    const auto bits = static_cast<std::uint64_t>(piece.value) & field_mask(layout.width);
    findings.push_back(finding_over(
        Code::field_overflow, piece, kept,
        lead_in(Code::field_overflow) + std::string(layout.name) + " " + kept.quote(piece.begin, piece.end) +
            " does not fit in " + std::to_string(layout.width) + " bits; only " + hex(bits) + " is written"));
}

}  // namespace

std::string_view KeptLine::text(std::uint64_t begin, std::uint64_t end) const {
    const std::uint64_t size = bytes.size();
    if (begin >= size) {
        return {};
    }
    return bytes.substr(static_cast<std::size_t>(begin),
                        static_cast<std::size_t>(std::min(end, size) - begin));
}

std::string KeptLine::quote(std::uint64_t begin, std::uint64_t end, std::string_view what) const {
    if (begin >= bytes.size() && begin < end) {
        return "the " + std::string(what) + " at column " + std::to_string(begin + 1);
    }
    std::string quote = quoted(text(begin, end));
    // A piece that runs on past the kept bytes is cut short, as a long one is.
    constexpr std::string_view cut = "...'";
    if (end > bytes.size() && quote.compare(quote.size() - cut.size(), cut.size(), cut) != 0) {
        quote.insert(quote.size() - 1, "...");
    }
    return quote;
}

void add_argument_findings(const ArgumentPiece& piece, Field field, const KeptLine& kept,
                           std::vector<Finding>& findings) {
    const std::string piece_text = kept.quote(piece.begin, piece.end);
    if (piece.reading == NumberReading::no_digits) {
        findings.push_back(
            finding_over(Code::not_a_number, piece, kept,
                         lead_in(Code::not_a_number) + piece_text + " has no leading number and reads as 0"));
        return;
    }
    if (piece.reading == NumberReading::out_of_range) {
        findings.push_back(finding_over(
            Code::out_of_range, piece, kept,
            lead_in(Code::out_of_range) + piece_text + " is outside the signed 64-bit range and reads as 0"));
        return;
    }
    const std::string_view number = kept.text(piece.begin, piece.number_end);
    const std::string_view rest = kept.text(piece.number_end, piece.end);
    if (piece.base == 8 && without_sign(number) == "0" && !rest.empty() &&
        (rest.front() == 'x' || rest.front() == 'X')) {
        // "0x" without a hex digit reads as the octal 0 and an ignored rest.
        findings.push_back(finding_over(Code::not_a_number, piece, kept,
                                        lead_in(Code::not_a_number) + piece_text +
                                            " has no hex digit after " +
                                            quoted("0" + std::string(1, rest.front())) + " and reads as 0"));
        return;
    }
    if (piece.number_end < piece.end) {
        // On a long line the rest may lie past the kept bytes.
        const Advice advice = rest.empty() ? Advice{} : stop_advice(number, rest, piece.base);
        findings.push_back(
            finding_over(Code::number_stops_early, piece, kept,
                         with_advice(lead_in(Code::number_stops_early) + piece_text + " reads as " +
                                         std::to_string(piece.value) + "; " +
                                         kept.quote(piece.number_end, piece.end, "rest") + " is ignored",
                                     advice.hint, advice.suggestion),
                         advice.suggestion));
    }
    add_field_overflow(piece, field, kept, findings);
    if (piece.base == 8 && (piece.value >= 8 || piece.value <= -8)) {
        findings.push_back(
            finding_over(Code::octal, piece, kept,
                         lead_in(Code::octal) + kept.quote(piece.begin, piece.number_end) +
                             " has a leading 0, so it reads as octal: " + std::to_string(piece.value)));
    }
}

}  // namespace memscribe::lint
