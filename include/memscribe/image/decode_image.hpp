#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "memscribe/command_table.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// The inverse of encode_command: reading an image back into its commands, and
// telling every way in which it is not what memscribe writes. Pure: lines or
// words go in, words, commands and findings come out as values.

// What a word is in the walk over an image: after a command word whose opcode
// is `wal` comes its data word; the first all-zero word where a command word
// belongs is the end word, and a reader stops there.
enum class WordRole : std::uint8_t {
    command,
    data,
    end,
    after_end,
};

// One non-empty line of an image, taken as a word. A line that is not 40
// binary digits still takes a word's place in the walk, as it does for a
// simulator's reader, but has no value.
struct DecodedWord {
    std::uint64_t index;  // its place among the image's words, from 0
    std::uint64_t line;   // its line in the image, from 1
    InstructionWord value;
    WordRole role;
    bool readable;  // false: the line is not 40 binary digits, and `value` is 0
};

// One command read back: its opcode and the words it was read from, whose
// fields are what encode_command filled. Opcode::none when it cannot be
// told: its command word is unreadable or names no command, or its data word
// is missing or unreadable.
struct DecodedCommand {
    std::uint64_t index;  // the place of its command word among the words
    std::uint64_t line;   // the line of its command word
    Opcode opcode;
    // The command word, and the data word behind it (0 for a command
    // without one).
    std::array<InstructionWord, 2> words;

    // A field's value, read from the word where it lies.
    constexpr InstructionWord field(Field field) const {
        return field_value(field, words[layout_of(field).in_data_word ? 1 : 0]);
    }
};

// Every way an image can differ from what memscribe writes. Each kind names
// the numbers of the Finding that its message needs; a column is 1-based and
// counts bytes.
enum class FindingKind : std::uint8_t {
    // Errors in a line's bytes; the column is that of the first wrong byte.
    too_short,     // number: the binary digits on the line (fewer than 40)
    too_long,      // number: the line's length in bytes (more than 40)
    not_binary,    // number: the byte that is not a binary digit
    empty_line,    // a line without a byte; it takes no word's place
    no_line_feed,  // the last line has no line feed; the column is past its last byte
    // The line ends in CR LF where the first line ends in LF alone, or the
    // other way round; told once per image. number: 1 when this line ends in
    // CR LF, 0 when in LF alone. other_line: the first line.
    mixed_line_ends,
    // Errors in the walk over the words.
    unknown_opcode,     // number: the opcode field; the column is the field's first digit
    missing_data_word,  // a command with a data word is the last word; word: its place; number: its opcode
    no_end_word,        // number: how many words the image holds; word: the last one's place
    words_after_end,    // number: how many; word: the end word's place; other_line: its line
    // Not an error: the last word is an all-zero data word, so a reader that
    // stops at the first zero word sees a whole image, but the end word is
    // missing (told as no_end_word too). other_line: the command's line;
    // number: its opcode.
    zero_data_word_last,
};

// Whether a finding makes the image invalid; only zero_data_word_last does not.
constexpr bool is_error(FindingKind kind) {
    return kind != FindingKind::zero_data_word_last;
}

struct Finding {
    FindingKind kind;
    std::uint64_t line;    // from 1
    std::uint64_t column;  // from 1
    std::uint64_t number = 0;
    std::uint64_t word = 0;
    std::uint64_t other_line = 0;
};

// The findings of one step, in the order of their columns. Only the first
// `count` items are set: most steps have none, and a step is made for every
// line of an image.
struct FindingList {
    static constexpr std::size_t capacity = 4;
    std::array<Finding, capacity> items;
    std::size_t count = 0;

    void add(const Finding& finding) { items[count++] = finding; }
    const Finding* begin() const { return items.data(); }
    const Finding* end() const { return items.data() + count; }
    bool empty() const { return count == 0; }
};

// What one line, or the end of the image, gives: the line's word, the command
// that the word completes (the data word completes its `wal`), and findings.
struct DecodeStep {
    std::optional<DecodedWord> word;
    std::optional<DecodedCommand> command;
    FindingList findings;
};

// Reads an image one line at a time, in flat memory whatever its length: it
// keeps only where the walk stands. Lines are given without their line feed;
// a CR before the line feed (as a POSIX reader sees a CR LF image) ends the
// line like the line feed and is not one of its bytes.
class ImageDecoder {
public:
    // The longest start of a line that take_long_line needs: enough for the
    // first wrong byte of any line.
    static constexpr std::size_t head_size = instruction_word_bits + 2;

    // The next line, whole. `line_feed` is false for a last line that ends
    // without one.
    DecodeStep take_line(std::string_view line, bool line_feed = true);

    // The next line when it is too long to hand over whole: its first bytes
    // (at least head_size of them, or all), its length and its last byte.
    DecodeStep take_long_line(std::string_view head, std::uint64_t length, char last_byte, bool line_feed);

    // The next line as a word that is known to be spelled right.
    DecodeStep take_word(InstructionWord word);

    // Ends the image: what is missing at its end. The decoder is then ready
    // for another image.
    DecodeStep finish();

private:
    enum class Expect : std::uint8_t { command, data, after_end };
    enum class LineEnd : std::uint8_t { none_seen, line_feed, carriage_return_line_feed };

    DecodeStep take(std::string_view head, std::uint64_t length, bool carriage_return, bool line_feed);
    void walk(bool readable, InstructionWord value, DecodeStep& step);

    std::uint64_t lines_ = 0;
    std::uint64_t words_ = 0;
    Expect expect_ = Expect::command;
    // Of the last word, once there is one: its line, and whether it is a
    // readable data word of all zeros.
    std::uint64_t last_word_line_ = 0;
    bool last_is_zero_data_ = false;
    DecodedCommand pending_{};  // while expect_ is Expect::data

    LineEnd first_line_end_ = LineEnd::none_seen;
    std::uint64_t first_line_end_line_ = 0;
    bool mixed_told_ = false;

    std::uint64_t end_index_ = 0;
    std::uint64_t end_line_ = 0;
    std::uint64_t words_after_end_ = 0;
    std::uint64_t first_after_end_line_ = 0;
};

// A whole image read back, for tests and small tools.
struct DecodedImage {
    std::vector<DecodedWord> words;
    std::vector<DecodedCommand> commands;
    std::vector<Finding> findings;

    bool valid() const;
};

// The image's text, lines ended by line feeds, through an ImageDecoder.
DecodedImage decode_image(std::string_view text);

// Words as values, one a line, through an ImageDecoder: the walk alone.
DecodedImage decode_words(const std::vector<InstructionWord>& words);

}  // namespace memscribe
