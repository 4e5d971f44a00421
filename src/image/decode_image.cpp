/*
 * Turns a memory image, one word of binary digits a line, into words, commands and findings, a
 * line at a time. Text lines go through take, which checks digits and line ends, while take_word
 * skips both; either way walk places the word by what expect_ says is due. Each call returns its
 * results as a DecodeStep, and finish must come last, since only then is a missing data word or
 * end word certain. decode_image and decode_words run one decoder over a whole input and gather
 * its steps.
 */
#include "memscribe/image/decode_image.hpp"

#include <algorithm>

namespace memscribe {

namespace {

constexpr std::uint64_t digits_per_word = instruction_word_bits;
// The column of the opcode field's first digit: its bits are the word's last.
constexpr std::uint64_t opcode_column = digits_per_word - opcode_width + 1;

// What a line's bytes are: a word, or the first wrong byte.
struct LineReading {
    bool readable = false;
    InstructionWord value = 0;
    Finding finding{};  // when not readable; its line is filled in by the caller
};

// Reads the 40 binary digits at `text` without a branch on any of them; only
// a line that fails is looked at again, to find where.
bool read_binary_digits(const char* text, InstructionWord& value) {
    InstructionWord word = 0;
    unsigned wrong = 0;
    for (std::uint64_t i = 0; i < digits_per_word; ++i) {
        // '0' and '1' give 0 and 1; every other byte gives more than 1.
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        wrong |= digit;
        word = word << 1 | (digit & 1U);
    }
    value = word;
    // A bit above the lowest means that some byte was no digit: '2' leaves 2, and a space wraps
    // below zero to a huge unsigned number.
    return (wrong >> 1) == 0;
}

// `head` holds the line's first bytes, at least its first 40 (a word's
// digits, as many as are read) or all of it; `length` counts the line's bytes
// without a CR that ends it.
LineReading read_line(std::string_view head, std::uint64_t length) {
    const auto checked = static_cast<std::size_t>(std::min(length, digits_per_word));
    if (checked == digits_per_word) {
        InstructionWord value = 0;
        if (read_binary_digits(head.data(), value)) {
            if (length == digits_per_word) {
                return {true, value, {}};
            }
            // The column is that of the first surplus byte, 41; what stands there is not checked.
            return {false, 0, Finding{FindingKind::too_long, 0, digits_per_word + 1, length}};
        }
    }
    // A wrong byte is told before a wrong length: an 'x' in third place of a 45-byte line gives
    // not_binary at column 3, not too_long.
    for (std::size_t i = 0; i < checked; ++i) {
        const auto byte = static_cast<unsigned char>(head[i]);
        if (byte != '0' && byte != '1') {
            return {false, 0, Finding{FindingKind::not_binary, 0, i + 1, byte}};
        }
    }
    // Reached only with fewer than 40 bytes, all of them digits: 38 give column 39, where the next
    // is missing.
    return {false, 0, Finding{FindingKind::too_short, 0, length + 1, length}};
}

}  // namespace

DecodeStep ImageDecoder::take_line(std::string_view line, bool line_feed) {
    const bool carriage_return = !line.empty() && line.back() == '\r';
    return take(line, line.size(), carriage_return, line_feed);
}

// `length` counts the whole line with its CR, which `head` may not reach, so `last_byte` tells
// whether there is one; it is ignored when the line is empty.
DecodeStep ImageDecoder::take_long_line(std::string_view head, std::uint64_t length, char last_byte,
                                        bool line_feed) {
    return take(head, length, length > 0 && last_byte == '\r', line_feed);
}

DecodeStep ImageDecoder::take_word(InstructionWord word) {
    DecodeStep step;
    ++lines_;
    walk(true, word & instruction_word_mask, step);
    return step;
}

DecodeStep ImageDecoder::take(std::string_view head, std::uint64_t length, bool carriage_return,
                              bool line_feed) {
    DecodeStep step;
    const std::uint64_t line = ++lines_;
    const std::uint64_t content = length - (carriage_return ? 1 : 0);
    // A line of a lone CR has length 1 and content 0, so it is empty too. It counts as a line but
    // not as a word: a command waiting for its data word goes on waiting.
    if (content == 0) {
        step.findings.add({FindingKind::empty_line, line, 1});
    } else {
        LineReading reading = read_line(head, content);
        if (!reading.readable) {
            reading.finding.line = line;
            step.findings.add(reading.finding);
        }
        // An unreadable line still takes a word's index, with value 0, and can fill the place of a
        // data word.
        walk(reading.readable, reading.value, step);
    }

    if (line_feed) {
        const LineEnd end = carriage_return ? LineEnd::carriage_return_line_feed : LineEnd::line_feed;
        // The first line end sets the measure, and only the first that differs from it is
        // reported.
        if (first_line_end_ == LineEnd::none_seen) {
            first_line_end_ = end;
            first_line_end_line_ = line;
        } else if (end != first_line_end_ && !mixed_told_) {
            mixed_told_ = true;
            step.findings.add({FindingKind::mixed_line_ends, line, content + 1,
                               end == LineEnd::carriage_return_line_feed ? 1U : 0U, 0, first_line_end_line_});
        }
    } else {
        step.findings.add({FindingKind::no_line_feed, line, length + 1});
    }
    return step;
}

void ImageDecoder::walk(bool readable, InstructionWord value, DecodeStep& step) {
    // The caller has already advanced lines_ to this word's line.
    DecodedWord word{words_++, lines_, value, WordRole::command, readable};
    switch (expect_) {
        case Expect::command: {
            // Looked for only where a command is due: the same value in a data word's place is
            // plain data.
            if (readable && value == end_word) {
                word.role = WordRole::end;
                expect_ = Expect::after_end;
                end_index_ = word.index;
                end_line_ = word.line;
                break;
            }
            const std::uint8_t opcode_bits = opcode_field(value);
            const Opcode opcode = readable ? known_opcode(opcode_bits) : Opcode::none;
            if (readable && opcode == Opcode::none) {
                step.findings.add({FindingKind::unknown_opcode, word.line, opcode_column, opcode_bits});
            }
            const DecodedCommand command{word.index, word.line, opcode, {value, 0}};
            // A command with a data word is held back and leaves in the step of that second word.
            if (has_data_word(opcode)) {
                pending_ = command;
                expect_ = Expect::data;
            } else {
                step.command = command;
            }
            break;
        }
        case Expect::data: {
            word.role = WordRole::data;
            DecodedCommand command = pending_;
            if (readable) {
                command.words[1] = value;
            } else {
                // The first word was readable, but without its data the command is not whole;
                // words[1] stays 0.
                command.opcode = Opcode::none;
            }
            step.command = command;
            expect_ = Expect::command;
            break;
        }
        case Expect::after_end:
            word.role = WordRole::after_end;
            if (words_after_end_++ == 0) {
                first_after_end_line_ = word.line;
            }
            break;
    }
    step.word = word;
    last_word_line_ = word.line;
    // Set anew for every word, so finish learns about the last one; pending_ then still holds the
    // command it belongs to.
    last_is_zero_data_ = word.role == WordRole::data && readable && value == 0;
}

DecodeStep ImageDecoder::finish() {
    DecodeStep step;
    if (expect_ == Expect::data) {
        step.findings.add({FindingKind::missing_data_word, pending_.line, 1,
                           static_cast<std::uint64_t>(pending_.opcode), pending_.index});
        // Still held back at this point, the command would otherwise be missing from the results.
        DecodedCommand command = pending_;
        command.opcode = Opcode::none;
        step.command = command;
    }
    if (expect_ != Expect::after_end) {
        const std::uint64_t line = words_ > 0 ? last_word_line_ : 1;
        // Without words, words_ - 1 would wrap round to the largest value.
        const std::uint64_t last_index = words_ > 0 ? words_ - 1 : 0;
        step.findings.add({FindingKind::no_end_word, line, 1, words_, last_index});
        if (last_is_zero_data_) {
            step.findings.add({FindingKind::zero_data_word_last, line, 1,
                               static_cast<std::uint64_t>(pending_.opcode), last_index, pending_.line});
        }
    } else if (words_after_end_ > 0) {
        step.findings.add({FindingKind::words_after_end, first_after_end_line_, 1, words_after_end_,
                           end_index_, end_line_});
    }
    *this = ImageDecoder();
    return step;
}

bool DecodedImage::valid() const {
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& finding) { return is_error(finding.kind); });
}

namespace {

void keep(const DecodeStep& step, DecodedImage& image) {
    if (step.word) {
        image.words.push_back(*step.word);
    }
    if (step.command) {
        image.commands.push_back(*step.command);
    }
    image.findings.insert(image.findings.end(), step.findings.begin(), step.findings.end());
}

}  // namespace

DecodedImage decode_image(std::string_view text) {
    DecodedImage image;
    ImageDecoder decoder;
    while (!text.empty()) {
        const std::size_t line_feed = text.find('\n');
        if (line_feed == std::string_view::npos) {
            keep(decoder.take_line(text, false), image);
            break;
        }
        keep(decoder.take_line(text.substr(0, line_feed)), image);
        text.remove_prefix(line_feed + 1);
    }
    keep(decoder.finish(), image);
    return image;
}

DecodedImage decode_words(const std::vector<InstructionWord>& words) {
    DecodedImage image;
    ImageDecoder decoder;
    for (const InstructionWord word : words) {
        keep(decoder.take_word(word), image);
    }
    keep(decoder.finish(), image);
    return image;
}

}  // namespace memscribe
