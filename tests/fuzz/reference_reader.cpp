/*
 * Reads one script line in the plainest way and works out the instruction words it stands for. The
 * line is cut into pieces at blanks, the first is looked up as a keyword and the others become
 * numbers until a comment starts. The resulting opcode and arguments are then packed into words by
 * a second call, and no state is kept between calls.
 */
#include "reference_reader.hpp"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace memscribe::fuzzing {

namespace {

// No piece is ever empty, and opens_comment relies on that when it reads the first byte.
std::vector<std::string> pieces_of(std::string_view line) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char byte : line) {
        switch (byte) {
            case '\t':
            case '\n':
            case '\v':
            case '\f':
            case '\r':
            case ' ':
                if (!piece.empty()) {
                    pieces.push_back(piece);
                    piece.clear();
                }
                break;
            default:
                piece += byte;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

// A mark counts only at the start of a piece: 5#x stays one piece and reads as 5.
bool opens_comment(const std::string& piece) {
    return piece[0] == '#' || piece[0] == ';';
}

int opcode_of(const std::string& keyword) {
    const std::pair<std::string_view, int> keywords[] = {{"wal", 1}, {"ral", 2}, {"wfi", 6}, {"slp", 7}};
    for (const auto& [name, opcode] : keywords) {
        if (keyword == name) {
            return opcode;
        }
    }
    return 0;
}

// Sign, then the base from the prefix, then the digits through from_chars,
// which takes no sign, prefix or blank of its own and reports a magnitude
// that does not fit.
std::int64_t number_of(const std::string& piece) {
    std::size_t at = 0;
    bool negative = false;
    if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
        negative = piece[at] == '-';
        ++at;
    }
    int base = 10;
    if (piece.size() - at >= 2 && piece[at] == '0' && (piece[at + 1] == 'x' || piece[at + 1] == 'X')) {
        base = 16;
        at += 2;
    } else if (at < piece.size() && piece[at] == '0') {
        // The leading 0 stays in, so a lone 0 still has a digit to read; 08 reads as 0, stopping
        // at the 8.
        base = 8;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(piece.data() + at, piece.data() + piece.size(), magnitude, base);
    // Where the digits stop does not matter: 12ab gives 12.
    static_cast<void>(end);
    // No digits, as in a bare 0x, and a magnitude past 64 bits both end here as 0.
    if (error != std::errc()) {
        return 0;
    }
    constexpr std::uint64_t highest = std::numeric_limits<std::int64_t>::max();
    if (!negative) {
        return magnitude <= highest ? static_cast<std::int64_t>(magnitude) : 0;
    }
    // 2^63 has no positive int64 form to negate, so the lowest value is returned directly.
    if (magnitude == highest + 1) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return magnitude <= highest ? -static_cast<std::int64_t>(magnitude) : 0;
}

}  // namespace

ReferenceLine read_reference_line(std::string_view line) {
    ReferenceLine result;
    const std::vector<std::string> pieces = pieces_of(line);
    if (pieces.empty() || opens_comment(pieces[0])) {
        return result;
    }
    result.opcode = opcode_of(pieces[0]);
    for (std::size_t index = 1; index < pieces.size() && !opens_comment(pieces[index]); ++index) {
        result.arguments.push_back(number_of(pieces[index]));
    }
    return result;
}

std::vector<std::uint64_t> reference_words(const ReferenceLine& line) {
    if (line.opcode == 0) {
        return {};
    }
    const std::vector<std::int64_t>& arguments = line.arguments;
    // Cutting to 32 bits before widening keeps a negative value's sign bits out of the word: -1
    // gives 0xFFFFFFFF.
    const auto low_32 = [](std::int64_t value) { return std::uint64_t{static_cast<std::uint32_t>(value)}; };
    const std::uint64_t operand = !arguments.empty() ? low_32(arguments[0]) : 0;
    // For example, wal 0x10 0xA5 gives 0x1001 and then 0xA50F.
    std::vector<std::uint64_t> words = {operand << 8 | static_cast<std::uint64_t>(line.opcode)};
    if (line.opcode == 1) {
        const std::uint64_t data = arguments.size() >= 2 ? low_32(arguments[1]) : 0;
        const std::uint64_t strobe = arguments.size() >= 3 ? static_cast<std::uint8_t>(arguments[2]) : 0x0F;
        words.push_back(data << 8 | strobe);
    }
    return words;
}

}  // namespace memscribe::fuzzing
