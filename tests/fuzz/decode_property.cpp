/*
 * Checks the image decoder by round trips and by comparing two ways of feeding it. One half
 * encodes a command, appends the end word and decodes the result both as text and as word values.
 * The other half splits arbitrary bytes into lines on its own, then holds the decoder's words and
 * findings against that split. The two halves share no state, and the first broken property ends
 * the process.
 */
#include "decode_property.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "memscribe/image/decode_image.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"

namespace memscribe::fuzzing {

namespace {

// Does not return on a breach, so code after a call may rely on what was checked, as the indexing
// of findings further down does.
void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

std::string spelled(const std::vector<InstructionWord>& words) {
    std::string text;
    for (const InstructionWord word : words) {
        const WordLine line = spell_word(word);
        text.append(line.data(), line.size());
    }
    return text;
}

// The command's fields as the format's rules give them, from its arguments.
bool same_fields(const DecodedCommand& decoded, const StimulusCommand& command) {
    const auto& arguments = command.arguments;
    // An argument that was not given yields `missing`; one that was is cut to the mask, so -1
    // under 0xFFFFFFFF becomes 0xFFFFFFFF.
    const auto low_bits = [&](std::size_t at, std::uint64_t mask, std::uint64_t missing) {
        return arguments.size() > at ? static_cast<std::uint64_t>(arguments[at]) & mask : missing;
    };
    const bool wal = command.opcode == Opcode::wal;
    // Only wal carries data and strobe; for other opcodes both must read 0, whatever extra
    // arguments came along. A wal without a third argument has strobe 0x0F.
    return decoded.opcode == command.opcode && decoded.field(Field::operand) == low_bits(0, 0xFFFFFFFF, 0) &&
           decoded.field(Field::data) == (wal ? low_bits(1, 0xFFFFFFFF, 0) : 0) &&
           decoded.field(Field::strobe) == (wal ? low_bits(2, 0xFF, 0x0F) : 0);
}

void check_encoded(const StimulusCommand& command) {
    const EncodedCommand encoded = encode_command(command);
    std::vector<InstructionWord> words(encoded.begin(), encoded.end());
    words.push_back(end_word);
    // For Opcode::none the encoder adds no words, so the end word stands alone here and must
    // decode to no command.
    for (const DecodedImage& image : {decode_image(spelled(words)), decode_words(words)}) {
        require(image.findings.empty(), "an encoded command and the end word give no finding");
        require(image.words.size() == words.size(), "one decoded word for each word");
        require(image.commands.size() == (command.opcode == Opcode::none ? 0U : 1U),
                "one decoded command for a command, none for none");
        require(image.commands.empty() || same_fields(image.commands.front(), command),
                "the decoded command has the opcode and fields that were encoded");
    }
}

void check_bytes(std::string_view bytes) {
    const DecodedImage image = decode_image(bytes);

    std::vector<std::string_view> lines;
    // A final line feed opens no further line: "a\n\nb" and "a\n\nb\n" both give "a", "" and "b".
    // The two min calls cover a last line without a line feed, where find returns npos.
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t line_feed = std::min(rest.find('\n'), rest.size());
        lines.push_back(rest.substr(0, line_feed));
        rest.remove_prefix(std::min(line_feed + 1, rest.size()));
    }
    const auto non_empty = static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](std::string_view line) { return !line.empty() && line != "\r"; }));
    require(image.words.size() == non_empty, "every non-empty line takes a word's place, and only those");
    for (const Finding& finding : image.findings) {
        require(finding.line >= 1 && finding.line <= std::max<std::size_t>(lines.size(), 1),
                "a finding lies on a line of the image");
        require(finding.column >= 1, "columns count from 1");
    }

    // The same lines handed over as a reader does with a line too long for
    // its buffer: the first bytes, the length and the last byte.
    ImageDecoder whole;
    ImageDecoder by_head;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // bytes.back() is reached only for the last line, so bytes is not empty there.
        const bool line_feed = i + 1 < lines.size() || bytes.back() == '\n';
        const DecodeStep expected = whole.take_line(line, line_feed);
        const DecodeStep got = by_head.take_long_line(line.substr(0, ImageDecoder::head_size), line.size(),
                                                      line.empty() ? '\0' : line.back(), line_feed);
        require(got.findings.count == expected.findings.count &&
                    got.word.has_value() == expected.word.has_value() &&
                    (!got.word || got.word->value == expected.word->value),
                "a line given by its head and length reads as the whole line");
        // The counts were found equal above, so one index serves both lists.
        for (std::size_t f = 0; f < got.findings.count; ++f) {
            require(got.findings.items[f].kind == expected.findings.items[f].kind &&
                        got.findings.items[f].column == expected.findings.items[f].column &&
                        got.findings.items[f].number == expected.findings.items[f].number,
                    "a line given by its head and length has the whole line's findings");
        }
    }

    if (image.valid() && bytes.find('\r') == std::string_view::npos) {
        std::vector<InstructionWord> words;
        for (const DecodedWord& word : image.words) {
            words.push_back(word.value);
        }
        require(spelled(words) == bytes, "a valid image is exactly the spelling of its words");
    }
}

}  // namespace

void check_decoding(std::string_view bytes, const StimulusCommand& command) {
    check_encoded(command);
    check_bytes(bytes);
}

}  // namespace memscribe::fuzzing
