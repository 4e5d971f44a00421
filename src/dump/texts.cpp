/*
 * Turns the numbers of a finding, of a difference between image and script, or of a rejected
 * option into the sentences that memscribe-dump prints. Small helpers spell the recurring pieces
 * (hex values, counted nouns, a word with its line), and the message functions join them with
 * fixed wording, keeping no state between calls. Lead-ins and the help's code list are read from
 * the code table and the opcode names from the command table, so those parts of the texts follow
 * the tables when they change.
 */
#include "dump/texts.hpp"

#include <cstdint>

#include "dump/codes.hpp"
#include "dump/output_lines.hpp"
#include "io/program_version.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::dump::texts {

namespace {

// Whole words are padded to the full instruction word, so that the two values of a stale-image
// message can be compared digit by digit.
constexpr std::size_t word_digits = hex_digits_for(instruction_word_bits);

// The copy into a string is made within the one expression, while the object that spell_hex
// returns is still alive.
std::string hex(std::uint64_t value, std::size_t digits) {
    return std::string(spell_hex(value, digits).view());
}

// The words of a finding's code, with which its message starts: "too short: ".
std::string lead_in(FindingKind kind) {
    return lead_in_of(row_of(code_table, code_of(kind)));
}

// Adds an "s" for every count but 1, zero included: 1 gives "1 byte", 0 gives "0 bytes". The last
// word of `thing` must therefore be a noun with a regular plural.
std::string count_of(std::uint64_t count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::string word_and_line(std::uint64_t word, std::uint64_t line) {
    return "word " + std::to_string(word) + ", line " + std::to_string(line);
}

}  // namespace

std::string help() {
    // The code list is spliced in between two literals, and the one behind it begins at once with
    // "Exit status", so help_code_list has to end its own last line.
    return "Usage: memscribe-dump [--script | --check] [--source=SCRIPT] [--word=LIST]\n"
           "                      [--depth=N] [--format=FORMAT] IMAGE...\n"
           "Lists, checks or turns back into a script the memory images that memscribe\n"
           "writes. IMAGE is a file name, or - for standard input.\n"
           "\n"
           "  (no option)  list every word: its place, its value in hex and its meaning\n"
           "  --script     write a script that memscribe converts to the same image\n"
           "  --check      write no listing, only the findings\n"
           "  --source=SCRIPT\n"
           "               the script the one image was made from: show each word's\n"
           "               script line, and report the first word that differs\n"
           "  --word=LIST  list only these words, counted from 0: N, A-B, or several\n"
           "               of these separated by commas\n"
           "  --depth=N    an error where the image holds more than N words, the end\n"
           "               word with them: more than a memory of N words holds\n"
           "  --format=FORMAT\n"
           "               text (the default: findings on standard error), json (the\n"
           "               listing, or with --check the findings, as one JSON array on\n"
           "               standard output), github (findings as annotations for\n"
           "               GitHub Actions, on standard output) or, with --check,\n"
           "               sarif (the findings as one SARIF 2.1.0 log on standard\n"
           "               output)\n"
           "  -h, --help   show this help and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "Findings go to standard error as FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE].\n" +
           help_code_list(code_table) +
           "Exit status: 0 when every image is valid, 1 when an image is invalid,\n"
           "2 when a file cannot be read, the output cannot be written or the options\n"
           "are wrong.\n";
}

std::string_view version() {
    // MEMSCRIBE_VERSION has to expand to a string literal: the three neighbours are then joined at
    // compile time, and the view refers to static storage that outlives every caller.
    return "memscribe-dump " MEMSCRIBE_VERSION "\n";
}

// Each kind reads the finding's `number` in its own way: as a length, a byte, an opcode, a count
// of words or a flag. The switch has no default label, so a compiler can warn when a new kind has
// no message.
std::string message(const Finding& finding) {
    switch (finding.kind) {
        case FindingKind::too_short:
            return lead_in(FindingKind::too_short) + count_of(finding.number, "binary digit") + ", not 40";
        case FindingKind::too_long:
            return lead_in(FindingKind::too_long) + count_of(finding.number, "byte") +
                   ", not 40 binary digits";
        case FindingKind::not_binary: {
            const auto byte = static_cast<char>(finding.number);
            // The bounds leave out the space, the control bytes, DEL and all bytes from 0x80 up;
            // the quote is left out since it would stand between quotes itself. An x is shown as
            // 'x', a tab as byte 0x09.
            const bool printable = finding.number > 0x20 && finding.number < 0x7F && byte != '\'';
            return (printable ? "'" + std::string(1, byte) + "'" : "byte " + hex(finding.number, 2)) +
                   " is not a binary digit";
        }
        case FindingKind::empty_line:
            return "empty line";
        case FindingKind::no_line_feed:
            return "no newline at the end of the last line";
        case FindingKind::mixed_line_ends:
            // `number` is a flag here: nonzero when the finding's own line ends in CR LF. The line
            // in `other_line` is then told to end the opposite way.
            return std::string(finding.number != 0 ? "line ends in CR LF" : "line ends in LF") +
                   ", but line " + std::to_string(finding.other_line) +
                   (finding.number != 0 ? " ends in LF" : " ends in CR LF");
        case FindingKind::unknown_opcode:
            return "opcode " + hex(finding.number, hex_digits_for(opcode_width)) + " is none of " +
                   std::string(known_opcodes_text.view());
        case FindingKind::missing_data_word:
            return std::string(keyword(static_cast<Opcode>(finding.number))) + " (word " +
                   std::to_string(finding.word) + ") has no data word behind it";
        case FindingKind::no_end_word:
            // With no word in the image there is no last place to name, so `word` is left unread.
            if (finding.number == 0) {
                return lead_in(FindingKind::no_end_word) + "the image holds no word";
            }
            return lead_in(FindingKind::no_end_word) + "the image is cut short after word " +
                   std::to_string(finding.word);
        case FindingKind::words_after_end:
            return count_of(finding.number, "word") + " after the end word (" +
                   word_and_line(finding.word, finding.other_line) + ")";
        case FindingKind::zero_data_word_last:
            return "the image ends on the all-zero data word of the " +
                   std::string(keyword(static_cast<Opcode>(finding.number))) + " on line " +
                   std::to_string(finding.other_line) +
                   ": a reader that stops at the first zero word takes it for the end word";
    }
    // Reached only when `kind` holds a value that no case above handles; without a return here the
    // function would run off its end, which is undefined.
    return "unknown finding";
}

// Either side may be absent: without `image_value` the word is told as missing, and without
// `script_word` the script is told to end before it. In that second case `script_end` must be
// filled in, as its line and index are printed.
std::string stale_image_message(const WordDifference& difference, std::string_view script) {
    const std::string word = "word " + std::to_string(difference.word);
    std::string text = difference.image_value ? word + " is " + hex(*difference.image_value, word_digits)
                                              : word + " is missing";
    const std::string script_at = std::string(script) + ":";
    if (difference.script_word) {
        return text + " but " + script_at + std::to_string(difference.script_word->line) + " gives " +
               hex(difference.script_word->value, word_digits);
    }
    const ScriptWord& end = difference.script_end;
    return text + " but " + script_at + std::to_string(end.line) + " gives no " + word +
           ": its end word is word " + std::to_string(end.index);
}

std::string stale_image_note(std::uint64_t differing_after) {
    if (differing_after == 0) {
        return "no word after it differs";
    }
    // Noun and verb follow the count separately: 1 gives "1 more word after it differs by
    // position", 3 gives "3 more words after it differ by position".
    return count_of(differing_after, "more word") + " after it " +
           (differing_after == 1 ? "differs" : "differ") + " by position";
}

std::string depth_exceeded_message(std::uint64_t words, std::uint64_t depth) {
    // The depth has a code but no case in message(), so its lead-in is looked up by the code and
    // not through lead_in().
    return lead_in_of(row_of(code_table, Code::depth_exceeded)) + "the image holds " +
           count_of(words, "word") + ", more than --depth (" + std::to_string(depth) + ")";
}

std::string word_out_of_range(std::uint64_t word, std::string_view image, std::uint64_t words) {
    std::string text =
        "--word: there is no word " + std::to_string(word) + " in '" + std::string(image) + "'";
    // This case has to come first: with no words, `words - 1` below would wrap around to the
    // largest 64-bit value.
    if (words == 0) {
        return text + ", which holds no word";
    }
    return text + ", which holds " + count_of(words, "word") + " (0 to " + std::to_string(words - 1) + ")";
}

}  // namespace memscribe::dump::texts
