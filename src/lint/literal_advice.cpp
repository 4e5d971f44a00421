/*
 * Works out what number was likely meant by a piece that the converter did not read whole, and
 * words the advice for it. advise_literal() tries the recognisers in a fixed order and keeps the
 * first that names a form: fill literals, commas, other tools' literals, slips in the converter's
 * own forms, then bare hex. Most of them have gather() sum the digits in 64 bits and
 * meant_in_base() spell the result for the converter. The value found is then held against the
 * field's range, which leaves a suggestion, a note that the value does not fit, or the hint alone.
 */
#include "lint/literal_advice.hpp"

#include <optional>
#include <vector>

#include "memscribe/script/script_bytes.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {

namespace {

// Exponents up to this many zeros still give a number of 64 bits.
constexpr std::size_t longest_decimal = 18;
constexpr unsigned highest_vhdl_base = 16;
constexpr unsigned unsized_verilog_bits = 32;
constexpr unsigned word_bits = 64;

// A value as it is gathered from digits, which may leave 64 bits.
struct Magnitude {
    // Once `too_big` is set this has wrapped and means nothing, so its readers look at the flag
    // first.
    std::uint64_t value = 0;
    bool too_big = false;
};

// What a piece was likely meant to say, and how to spell it for the
// converter. `known` is false when the piece has no one clear value.
struct Meant {
    // Kept apart from the magnitude, so that unsigned values of 64 bits and the lowest signed one
    // can both be held.
    bool negative = false;
    Magnitude magnitude;
    bool known = true;
    bool in_hex = true;  // whether a value note spells it in hex
    // When this is empty, advise_literal() gives the hint with neither a suggestion nor a value
    // note.
    std::string spelling;
};

bool is_decimal_digit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool is_hex_letter(char byte) {
    return is_digit_of(byte, 16) && !is_decimal_digit(byte);
}

bool all_decimal(std::string_view text) {
    for (const char byte : text) {
        if (!is_decimal_digit(byte)) {
            return false;
        }
    }
    // Empty text counts as no number, which is what turns away the missing exponent of `1e`.
    return !text.empty();
}

// The value of `digits` in `base`, where `_` may stand between digits when
// `separators` allows; none when a byte is no digit or there is no digit.
std::optional<Magnitude> gather(std::string_view digits, unsigned base, bool separators) {
    Magnitude magnitude;
    bool any_digit = false;
    for (const char byte : digits) {
        // After the first digit an underscore is skipped even when doubled or last, so `A5_` gives
        // 0xA5. One in front of the digits is tested as a digit like other bytes.
        if (byte == '_' && separators && any_digit) {
            continue;
        }
        const unsigned digit = digit_value(byte);
        if (digit >= base) {
            return std::nullopt;
        }
        any_digit = true;
        // Tests for overflow before it happens, since the product would wrap unseen. In base 10 a
        // value of 1844674407370955161 can still take the digit 5, which gives 2^64 - 1, but not
        // the digit 6. The loop goes on after an overflow, so a later byte that is no digit still
        // makes the whole text no number.
        if (magnitude.value > (~std::uint64_t{0} - digit) / base) {
            magnitude.too_big = true;
        }
        magnitude.value = magnitude.value * base + digit;
    }
    if (!any_digit) {
        return std::nullopt;
    }
    return magnitude;
}

std::string without_separators(std::string_view digits) {
    std::string kept;
    for (const char byte : digits) {
        if (byte != '_') {
            kept.push_back(byte);
        }
    }
    return kept;
}

std::string without_leading_zeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // Digits that are all zeros come back as a single 0, not as empty text.
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string lower_hex(std::uint64_t value) {
    return std::string(spell_hex(value).view());
}

std::string_view sign_of(bool negative) {
    return negative ? "-" : "";
}

// The value meant by `digits` in `base`, spelled for the converter: hex and
// decimal digits as their writer wrote them, other bases in hex.
std::optional<Meant> meant_in_base(std::string_view digits, unsigned base, bool negative, bool separators,
                                   bool keep_zeros = true) {
    const std::optional<Magnitude> magnitude = gather(digits, base, separators);
    if (!magnitude) {
        return std::nullopt;
    }
    Meant meant{negative, *magnitude, true, base != 10, {}};
    // Hex and decimal are spelled from the text, so a number past 64 bits still has a spelling and
    // can reach the value note. Other bases are spelled from the value, and past 64 bits have
    // none.
    if (base == 16) {
        const std::string written = without_separators(digits);
        // Zeros are kept where they may show a width, as in `8'h0A`, which becomes 0x0A. The
        // assembler's `0A5h` becomes 0xA5, since its 0 is there to make the number start with a
        // digit.
        meant.spelling =
            std::string(sign_of(negative)) + "0x" + (keep_zeros ? written : without_leading_zeros(written));
    } else if (base == 10) {
        // A leading 0 would make the converter read octal.
        meant.spelling = std::string(sign_of(negative)) + without_leading_zeros(without_separators(digits));
    } else if (!magnitude->too_big) {
        meant.spelling = std::string(sign_of(negative)) + lower_hex(magnitude->value);
    }
    return meant;
}

unsigned verilog_base(char letter) {
    switch (letter) {
        case 'b':
        case 'B':
            return 2;
        case 'o':
        case 'O':
            return 8;
        case 'd':
        case 'D':
            return 10;
        case 'h':
        case 'H':
            return 16;
        default:
            // 0 means no base letter, which verilog() turns into no match. This is how `1'000`
            // gets past it and on to quote_separated().
            return 0;
    }
}

// 8'hA5, 'hA5, 32'd10, 4'b1010, 8'sh7F: an optional size in bits, a quote,
// an optional s for signed, the base letter and the digits.
std::optional<Meant> verilog(std::string_view body, bool negative) {
    const std::size_t quote = body.find('\'');
    // A quote at the very start makes an unsized literal. Otherwise a plain decimal size must
    // stand before it, so `0xA5'A5` does not match.
    if (quote == std::string_view::npos || (quote > 0 && !all_decimal(body.substr(0, quote)))) {
        return std::nullopt;
    }
    std::string_view rest = body.substr(quote + 1);
    const bool is_signed = !rest.empty() && (rest.front() == 's' || rest.front() == 'S');
    rest.remove_prefix(is_signed ? 1 : 0);
    const unsigned base = rest.empty() ? 0 : verilog_base(rest.front());
    if (base == 0 || rest.size() < 2) {
        return std::nullopt;
    }
    const std::string_view digits = rest.substr(1);
    std::optional<Meant> meant = meant_in_base(digits, base, negative, true);
    // Other bad digits end the match, but x, z or ? leaves a Verilog literal without a value:
    // `4'b1x0z` gets the hint and no suggestion.
    if (!meant) {
        // Unknown and high-impedance bits give no one value.
        return digits.find_first_of("xXzZ?") == std::string_view::npos
                   ? std::nullopt
                   : std::optional<Meant>(Meant{negative, {}, false, true, {}});
    }
    // The width in bits: the size written, or for an unsized literal the 32
    // bits it has at the least, to which it grows when its digits need more.
    const bool sized = quote > 0;
    // A sized literal has a value here, because the text before the quote was found to be decimal
    // digits above; that is why it is read below without a test.
    const std::optional<Magnitude> size_written =
        sized ? gather(body.substr(0, quote), 10, false) : std::nullopt;
    const std::uint64_t bits = !sized                  ? unsized_verilog_bits
                               : size_written->too_big ? ~std::uint64_t{0}
                                                       : size_written->value;
    if (bits == 0) {
        meant->known = false;  // no literal has no bits
        return meant;
    }
    // A wrapped value cannot be compared with the width, so the tests below are skipped.
    if (meant->magnitude.too_big) {
        return meant;
    }
    const std::uint64_t value = meant->magnitude.value;
    // `4'hA5` leaves 0xA after a shift by 4: its digits are wider than its size, so nothing is
    // suggested. The test against word_bits comes before the shift because shifting a 64-bit value
    // by 64 or more is undefined.
    if (sized && bits < word_bits && value >> bits != 0) {
        // Digits wider than the size are cut by the HDL: which was meant?
        meant->known = false;
    } else if (is_signed && bits <= word_bits && value >> (bits - 1) != 0) {
        // A signed literal whose top bit is set stands for a negative value.
        const std::uint64_t magnitude = bits == word_bits ? ~value + 1 : (std::uint64_t{1} << bits) - value;
        // Two's complement is undone here: `8'shFF` is 255 with bit 7 set, and 256 - 255 gives the
        // magnitude 1, so it means -1. A minus in front flips that, and `-8'shFF` means 1. The
        // spelling is made again because the earlier one showed the bit pattern. At 64 bits the
        // power of two would need a shift by 64, hence the complement plus one.
        meant->negative = !negative;
        meant->magnitude = Magnitude{magnitude, false};
        meant->spelling = std::string(sign_of(meant->negative)) + lower_hex(magnitude);
        meant->in_hex = true;
    }
    return meant;
}

// 16#A5#, 2#1010#: a decimal base from 2 to 16 and digits between marks.
std::optional<Meant> vhdl_based(std::string_view body, bool negative) {
    const std::size_t mark = body.find('#');
    // At least one byte must stand between the marks: `2#1#`, with its first mark at 1 and four
    // bytes in all, is as short as a match can be.
    if (mark == std::string_view::npos || mark == 0 || mark > 2 || body.size() < mark + 3 ||
        body.back() != '#' || !all_decimal(body.substr(0, mark))) {
        return std::nullopt;
    }
    // The text is one or two decimal digits by now, so stoul cannot throw.
    const auto base = static_cast<unsigned>(std::stoul(std::string(body.substr(0, mark))));
    if (base < 2 || base > highest_vhdl_base) {
        return std::nullopt;
    }
    // In `16#A5#` the mark is at 2 and the size is 6, so the two bytes from position 3 are taken.
    // A further `#` among them is no digit and ends the match.
    return meant_in_base(body.substr(mark + 1, body.size() - mark - 2), base, negative, true);
}

// x"A5", b"1010", o"17".
std::optional<Meant> vhdl_bit_string(std::string_view body, bool negative) {
    // Four bytes are the least: the letter, two quotes and one digit.
    if (body.size() < 4 || body[1] != '"' || body.back() != '"') {
        return std::nullopt;
    }
    const char letter = body.front();
    const unsigned base = letter == 'x' || letter == 'X'   ? 16
                          : letter == 'o' || letter == 'O' ? 8
                          : letter == 'b' || letter == 'B' ? 2
                                                           : 0;
    if (base == 0) {
        return std::nullopt;
    }
    return meant_in_base(body.substr(2, body.size() - 3), base, negative, true);
}

// $A5, %1010, A5h, 0A5h (and 0xA5h, where both marks are written).
std::optional<Meant> assembler(std::string_view body, bool negative) {
    if (body.size() < 2) {
        return std::nullopt;
    }
    if (body.front() == '$') {
        return meant_in_base(body.substr(1), 16, negative, false, false);
    }
    if (body.front() == '%') {
        return meant_in_base(body.substr(1), 2, negative, false);
    }
    if (body.back() != 'h' && body.back() != 'H') {
        return std::nullopt;
    }
    std::string_view digits = body.substr(0, body.size() - 1);
    // Without this step the x of `0xA5h` would be refused as a digit. More than two bytes are
    // asked for, so that something is left after the prefix.
    if (digits.size() > 2 && digits[0] == '0' && is_hex_mark(digits[1])) {
        digits.remove_prefix(2);
    }
    return meant_in_base(digits, 16, negative, false, false);
}

// &HA5, &O245, &B1010 (and &A5, hex without its letter).
std::optional<Meant> basic(std::string_view body, bool negative) {
    if (body.size() < 3 || body.front() != '&') {
        return std::nullopt;
    }
    const unsigned base = body[1] == 'h' || body[1] == 'H'   ? 16
                          : body[1] == 'o' || body[1] == 'O' ? 8
                          : body[1] == 'b' || body[1] == 'B' ? 2
                                                             : 0;
    if (base == 0) {
        return std::nullopt;
    }
    return meant_in_base(body.substr(2), base, negative, false, false);
}

// 1,000 and 1,000,000: groups of three digits after the first.
std::optional<Meant> digit_groups(std::string_view body, bool negative) {
    const std::size_t comma = body.find(',');
    // The first group has one to three digits and no leading 0, so `0,500` is not a grouped
    // number.
    if (comma == std::string_view::npos || comma == 0 || comma > 3 || body.front() == '0' ||
        !all_decimal(body.substr(0, comma))) {
        return std::nullopt;
    }
    for (std::size_t group = comma; group < body.size(); group += 4) {
        // Each step must land on a comma with three digits behind it. `1,0000` passes at position
        // 1, but the next step, at 5, finds a 0 in place of a comma.
        if (body[group] != ',' || group + 4 > body.size() || !all_decimal(body.substr(group + 1, 3))) {
            return std::nullopt;
        }
    }
    std::string digits;
    for (const char byte : body) {
        if (byte != ',') {
            digits.push_back(byte);
        }
    }
    return meant_in_base(digits, 10, negative, false);
}

// DEADBEEF, A5, 1A: hex digits with a letter among them and no prefix.
std::optional<Meant> bare_hex(std::string_view body, bool negative) {
    bool any_letter = false;
    for (const char byte : body) {
        any_letter = any_letter || is_hex_letter(byte);
    }
    // A single letter is too little to go on. A word spelled with hex digits, such as `face`, does
    // match.
    if (body.size() < 2 || !any_letter) {
        return std::nullopt;
    }
    return meant_in_base(body, 16, negative, false, false);
}

// A form of `none` means no match. The recognisers that name a form fill `meant` even without a
// clear value, with `known` false, so advise_literal() has to test it for bare hex alone.
struct Recognised {
    LiteralForm form;
    std::string_view hint;
    std::optional<Meant> meant;
};

// Another tool's literal in the whole piece after its sign.
Recognised foreign_literal(std::string_view body, bool negative) {
    // A Meant without a known value is still a match and ends the search, so the first form that
    // accepts the text gives the hint.
    if (std::optional<Meant> meant = verilog(body, negative)) {
        return {LiteralForm::verilog, "a Verilog literal", meant};
    }
    if (std::optional<Meant> meant = vhdl_based(body, negative)) {
        return {LiteralForm::vhdl_based, "a VHDL based literal", meant};
    }
    if (std::optional<Meant> meant = vhdl_bit_string(body, negative)) {
        return {LiteralForm::vhdl_bit_string, "a VHDL bit-string literal", meant};
    }
    if (std::optional<Meant> meant = assembler(body, negative)) {
        return {LiteralForm::assembler, "an assembler's number", meant};
    }
    if (std::optional<Meant> meant = basic(body, negative)) {
        return {LiteralForm::basic, "a BASIC literal", meant};
    }
    return {LiteralForm::none, {}, std::nullopt};
}

// 1'000, 0xA5'A5: C++'s digit separator, each one between two digits. A
// leading 0 is octal to C++ and likely decimal to its writer: no one value.
Recognised quote_separated(std::string_view number, std::string_view digits, std::string_view rest,
                           unsigned base, bool negative) {
    Recognised unclear{LiteralForm::digit_separator, "digits take no separator",
                       Meant{negative, {}, false, true, {}}};
    std::string joined;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        // The first quote has the number already read on its left, so it is enough to refuse a
        // quote that ends the piece or is followed by another.
        if (rest[at] != '\'') {
            joined.push_back(rest[at]);
        } else if (at + 1 == rest.size() || rest[at + 1] == '\'') {
            return unclear;
        }
    }
    // gather() takes no prefix, so the 0x comes off; the caller has already taken off the sign.
    const std::string_view written = base == 16 ? digits.substr(2) : digits;
    std::optional<Meant> meant =
        base == 8 ? std::nullopt : meant_in_base(std::string(written) + joined, base, negative, false);
    if (!meant) {
        return unclear;
    }
    meant->in_hex = base == 16;
    // Built on the number as written, so its sign and prefix stay: `+0xA5'A5` gives `+0xA5A5`.
    meant->spelling = std::string(number) + joined;
    return {LiteralForm::digit_separator, "digits take no separator", meant};
}

// The slips within the converter's own forms, where the number read is
// followed by `rest`.
Recognised own_form_slip(std::string_view number, std::string_view rest, unsigned base, bool negative) {
    // `rest` holds at least one byte, because advise_literal() returns early for a piece read to
    // its end.
    const std::string_view digits = number.substr(is_sign(number.front()) ? 1 : 0);
    // The number was read as it stands, so a blank before the rest is the whole change. The
    // magnitude stays zero and is not held against the field.
    if (is_comment_mark(rest.front())) {
        return {LiteralForm::comment_mark, "a comment begins only at the start of a piece",
                Meant{negative, {}, true, true, std::string(number) + " " + std::string(rest)}};
    }
    // This has to come before bare hex, where the b would pass as a digit too: `0b1010` means 10
    // here, not 0xB1010.
    if (digits == "0" && (rest.front() == 'b' || rest.front() == 'B')) {
        std::optional<Meant> meant = meant_in_base(rest.substr(1), 2, negative, true);
        return {LiteralForm::binary_prefix, "there is no binary prefix",
                meant ? meant : Meant{negative, {}, false, true, {}}};
    }
    if (digits == "0" && (rest.front() == 'o' || rest.front() == 'O')) {
        std::optional<Meant> meant = meant_in_base(rest.substr(1), 8, negative, false);
        return {LiteralForm::octal_prefix, "there is no 0o prefix; a leading 0 alone makes a number octal",
                meant ? meant : Meant{negative, {}, false, true, {}}};
    }
    if (rest.front() == '\'') {
        return quote_separated(number, digits, rest, base, negative);
    }
    if (base == 8 && (rest.front() == '8' || rest.front() == '9')) {
        // The digits are joined again and read as decimal: `0129` was read as 012 with 9 left
        // over, and becomes 129, without the 0 that made it octal.
        std::optional<Meant> meant =
            meant_in_base(std::string(digits) + std::string(rest), 10, negative, false);
        return {LiteralForm::octal_digit, "a leading 0 makes a number octal, which has no digit 8 or 9",
                meant ? meant : Meant{negative, {}, false, true, {}}};
    }
    if (rest.front() == '_') {
        const std::string_view written = base == 16 ? digits.substr(2) : digits;
        // The part already read goes in front, so the underscore follows a digit as gather()
        // needs: `0xFF_FF` is gathered as FF_FF and spelled 0xFFFF.
        std::optional<Meant> meant =
            meant_in_base(std::string(written) + std::string(rest), base, negative, true);
        if (!meant) {
            return {LiteralForm::digit_separator, "digits take no separator",
                    Meant{negative, {}, false, true, {}}};
        }
        // meant_in_base() chose hex for octal digits, but here the octal spelling is kept, and a
        // value note gives the number in decimal.
        meant->in_hex = base == 16;
        meant->spelling = std::string(number) + without_separators(rest);
        return {LiteralForm::digit_separator, "digits take no separator", meant};
    }
    if (base == 10 && (rest.front() == 'e' || rest.front() == 'E')) {
        const std::string_view exponent = rest.substr(1);
        // This stands when the exponent is missing, signed or too large: `1e-3` gets the hint and
        // no suggestion.
        Meant meant{negative, {}, false, false, {}};
        if (exponent.size() <= 2 && all_decimal(exponent)) {
            const auto zeros = static_cast<std::size_t>(std::stoi(std::string(exponent)));
            // Digits and zeros count together: `1e17` is spelled out, while `1e18` would have 19
            // digits and is not.
            if (digits.size() + zeros <= longest_decimal) {
                const std::string spelled = std::string(digits) + std::string(zeros, '0');
                // Up to 18 decimal digits cannot overflow 64 bits or fail to gather, so the result
                // is used without a test.
                meant = *meant_in_base(spelled, 10, negative, false);
                meant.spelling = std::string(number) + std::string(zeros, '0');
            }
        }
        return {LiteralForm::exponent, "there is no exponent", meant};
    }
    // `1A` ends up here: 1 was read and the A is no known slip, so advise_literal() goes on to
    // bare hex.
    return {LiteralForm::none, {}, std::nullopt};
}

bool fits(const Meant& meant, Field field) {
    const unsigned width = layout_of(field).width;
    if (meant.magnitude.too_big) {
        return false;
    }
    // The lowest value's magnitude is one more than the highest signed one.
    const auto lowest_magnitude = static_cast<std::uint64_t>(-(lowest_accepted(width) + 1)) + 1;
    const auto highest = static_cast<std::uint64_t>(highest_accepted(width));
    // Magnitudes are compared, not signed values. The lowest one is raised by 1 before it is
    // negated and the 1 is added back once unsigned, because -2^63 has no positive counterpart in
    // a signed 64-bit integer.
    return meant.magnitude.value <= (meant.negative ? lowest_magnitude : highest);
}

std::string value_note(const Meant& meant, Field field) {
    const FieldLayout& layout = layout_of(field);
    const std::string where = std::string(" does not fit in the ") + std::to_string(layout.width) + "-bit " +
                              std::string(layout.name) + " field";
    // No number is given here, since the magnitude has wrapped.
    if (meant.magnitude.too_big) {
        return "the value meant" + where;
    }
    const std::string value =
        meant.in_hex ? lower_hex(meant.magnitude.value) : std::to_string(meant.magnitude.value);
    return "the value meant, " + std::string(sign_of(meant.negative)) + value + "," + where;
}

// '1 and '0: as many ones or zeros as the field is wide; 'x and 'z have no
// one value.
std::optional<Recognised> fill_literal(std::string_view piece, Field field) {
    if (piece.size() != 2 || piece.front() != '\'') {
        return std::nullopt;
    }
    const char fill = piece[1];
    const Recognised recognised{LiteralForm::verilog, "a SystemVerilog fill literal, as wide as its field",
                                Meant{false, {}, false, true, {}}};
    if (fill == '0' || fill == '1') {
        // The same piece means another number in another field, so the value comes from the
        // field's width and not from the text.
        const std::uint64_t value = fill == '0' ? 0 : field_mask(layout_of(field).width);
        return Recognised{recognised.form, recognised.hint,
                          Meant{false, {value, false}, true, true, value == 0 ? "0" : lower_hex(value)}};
    }
    if (fill == 'x' || fill == 'X' || fill == 'z' || fill == 'Z') {
        return recognised;
    }
    return std::nullopt;
}

// A piece that holds several arguments with commas between them, where
// each is a plain number that fits the place it would take and the command
// has places for all; `1,000` reads as digit groups unless a group could as
// well be an argument of its own.
std::optional<Recognised> comma_separated(std::string_view piece, const ArgumentPlace& place, bool negative) {
    if (piece.find(',') == std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    for (std::string_view rest = piece;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // `1,2,` is cut into 1, 2 and an empty part, which is dropped. An empty part elsewhere, as in
    // `1,,2`, stays and fails plain_value() below.
    if (parts.back().empty()) {
        parts.pop_back();  // a comma at the end
    }
    // The piece already takes one place, so just the parts after the first need free ones. The
    // bound on `arguments_read` also keeps the index into `fields` below within the fields the
    // command reads.
    bool spreads = place.command != nullptr && !parts.empty() && parts.size() - 1 <= place.free_places &&
                   place.index + parts.size() <= place.command->arguments_read;
    bool groups_could_be_arguments = true;
    for (std::size_t at = 0; spreads && at < parts.size(); ++at) {
        spreads = plain_value(parts[at], place.command->fields[place.index + at]).has_value();
        // A later part such as 000 is hardly an argument, so `1,000` is taken as 1000. `1,234`
        // could be either, and gets no suggestion when both numbers would fit as arguments.
        groups_could_be_arguments =
            groups_could_be_arguments && (at == 0 || parts[at].front() != '0' || parts[at] == "0");
    }
    // digit_groups() wants a digit first, so the sign comes off and is passed on as `negative`.
    const bool signed_piece = piece.front() == '+' || piece.front() == '-';
    std::optional<Meant> groups = digit_groups(piece.substr(signed_piece ? 1 : 0), negative);
    if (groups) {
        if (spreads && groups_could_be_arguments) {
            return Recognised{LiteralForm::digit_groups, "a comma may group digits or part arguments",
                              Meant{negative, {}, false, true, {}}};
        }
        return Recognised{LiteralForm::digit_groups, "digits take no group separator", groups};
    }
    const Recognised recognised{LiteralForm::argument_comma, "arguments are parted by blanks, not commas",
                                Meant{negative, {}, false, true, {}}};
    if (!spreads) {
        return recognised;
    }
    std::string spelled;
    for (const std::string_view part : parts) {
        spelled.append(spelled.empty() ? "" : " ").append(part);
    }
    // The zero magnitude is a filler: the parts were checked one by one against their own fields
    // above.
    return Recognised{recognised.form, recognised.hint, Meant{negative, {}, true, true, spelled}};
}

}  // namespace

std::optional<std::int64_t> plain_value(std::string_view text, Field field) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = text.substr(!text.empty() && (text.front() == '+' || negative) ? 1 : 0);
    unsigned base = 10;
    std::string_view digits = body;
    if (body.size() > 2 && body[0] == '0' && is_hex_mark(body[1])) {
        base = 16;
        digits = body.substr(2);
    } else if (body.size() > 1 && body[0] == '0') {
        base = 8;
    }
    const std::optional<Magnitude> magnitude = gather(digits, base, false);
    // A number with a leading 0 is taken just below 8, where octal and decimal agree: 007 is 7
    // both ways, but 010 could be 8 or 10 and is refused.
    if (!magnitude || magnitude->too_big || (base == 8 && magnitude->value >= 8)) {
        return std::nullopt;
    }
    const FieldLayout& layout = layout_of(field);
    const std::uint64_t lowest_magnitude =
        static_cast<std::uint64_t>(-(lowest_accepted(layout.width) + 1)) + 1;
    if (magnitude->value >
        (negative ? lowest_magnitude : static_cast<std::uint64_t>(highest_accepted(layout.width)))) {
        return std::nullopt;
    }
    return negative ? -static_cast<std::int64_t>(magnitude->value)
                    : static_cast<std::int64_t>(magnitude->value);
}

LiteralAdvice advise_literal(const PieceReading& read, Field field) {
    const std::string_view piece = read.piece;
    // There is nothing to advise on a piece read to its end, nor on one that was read as a number
    // but is out of range.
    if (piece.empty() || read.reading == NumberReading::out_of_range ||
        (read.reading == NumberReading::value && read.number_length >= piece.size())) {
        return {};
    }
    const bool signed_piece = is_sign(piece.front());
    const bool negative = piece.front() == '-';
    const std::string_view body = piece.substr(signed_piece ? 1 : 0);
    Recognised recognised{LiteralForm::none, {}, std::nullopt};
    // The order matters. A piece with a comma is settled by comma_separated(), whatever its parts
    // look like. Other tools' literals go before the converter's own slips, since `8'hA5` also
    // starts with a number and would be taken for one with a digit separator.
    if (std::optional<Recognised> fill = fill_literal(piece, field)) {
        recognised = *fill;
    } else if (std::optional<Recognised> spread = comma_separated(piece, read.place, negative)) {
        recognised = *spread;
    } else {
        recognised = foreign_literal(body, negative);
    }
    // Slips are looked for behind a number, so this needs one to have been read at the front of
    // the piece.
    if (recognised.form == LiteralForm::none && read.reading == NumberReading::value) {
        recognised = own_form_slip(piece.substr(0, read.number_length), piece.substr(read.number_length),
                                   read.base, negative);
    }
    if (recognised.form == LiteralForm::none) {
        // Tried last, because it would also accept pieces with a closer explanation, such as
        // `1e3`, which is an exponent above and would be 0x1E3 here.
        recognised = {LiteralForm::bare_hex, "hex takes the 0x prefix", bare_hex(body, negative)};
        if (!recognised.meant) {
            return {};
        }
    }
    LiteralAdvice advice{recognised.form, recognised.hint, {}, {}};
    const Meant& meant = *recognised.meant;
    if (!meant.known || meant.spelling.empty()) {
        return advice;
    }
    // Parted pieces are each checked against their own field.
    if (recognised.form != LiteralForm::comment_mark && recognised.form != LiteralForm::argument_comma &&
        !fits(meant, field)) {
        // The note takes the place of a suggestion: `300h` means 0x300, which needs ten bits, so
        // for an 8-bit field no spelling would help.
        advice.value_note = value_note(meant, field);
        return advice;
    }
    advice.suggestion = meant.spelling;
    return advice;
}

}  // namespace memscribe::lint
