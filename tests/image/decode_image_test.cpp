/*
 * Holds the image decoder to hand-written images and to images made from known commands. Most
 * tests pass whole text to decode_image and compare the words, commands and findings that come
 * back, while two drive an ImageDecoder call by call, where the state it keeps between lines
 * matters. The random and shipped-example tests start from commands: expected_command works out
 * their fields apart from the encoder, and the decoded image must agree. The equality and stream
 * operators ahead of the tests let GoogleTest compare and print whole findings and commands.
 */
#include "memscribe/image/decode_image.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "support/printable.hpp"

namespace memscribe {

// Found by argument-dependent lookup, so beside the types they compare.
bool operator==(const Finding& a, const Finding& b) {
    return a.kind == b.kind && a.line == b.line && a.column == b.column && a.number == b.number &&
           a.word == b.word && a.other_line == b.other_line;
}
std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << "{kind " << static_cast<int>(f.kind) << ", line " << f.line << ", column " << f.column
               << ", number " << f.number << ", word " << f.word << ", other_line " << f.other_line << "}";
}
bool operator==(const DecodedCommand& a, const DecodedCommand& b) {
    return a.index == b.index && a.line == b.line && a.opcode == b.opcode && a.words == b.words;
}
std::ostream& operator<<(std::ostream& out, const DecodedCommand& c) {
    // std::hex stays set on a stream, so std::dec has to follow the words, or numbers printed
    // later in the same failure message would come out in hexadecimal.
    return out << "{index " << c.index << ", line " << c.line << ", opcode " << static_cast<int>(c.opcode)
               << ", words " << std::hex << c.words[0] << " " << c.words[1] << std::dec << "}";
}

namespace {

using memscribe::testing::printable;
using Kind = FindingKind;

// Word lines, spelled here so that a fault in spell_word cannot hide one in
// the decoder.
std::string digits(std::uint64_t word) {
    std::string text;
    // Runs from the highest bit to bit 0, since the first character of a line is the most
    // significant digit. The counter is signed because the loop ends by reaching -1.
    for (int bit = instruction_word_bits - 1; bit >= 0; --bit) {
        text += ((word >> bit) & 1) != 0 ? '1' : '0';
    }
    return text;
}
std::string line(std::uint64_t word) {
    return digits(word) + "\n";
}

// Forty zeros are the end word. In a command word the operand fills the upper 32 bits and the
// opcode the low byte, so 0x1001 is operand 0x10 with opcode 1.
const std::string end_line = line(0);
const std::string wal_line = line(0x0000001001);   // wal 0x10
const std::string data_line = line(0x000000A50F);  // data 0xa5, strobe 0x0f
const std::string ral_line = line(0x0000001002);   // ral 0x10

// An image's text with the findings it must give, in order. Sound images have rows too, with no
// findings and valid set to true. A Finding field left out of a row takes its default and is
// compared like the others.
struct BrokenImage {
    const char* name;
    std::string text;
    std::vector<Finding> findings;
    bool valid;
};

// Compares the whole list of findings, so an extra, missing or reordered one fails. The checks are
// EXPECT, not ASSERT, so one bad row does not hide the rows after it.
void expect_findings(const std::vector<BrokenImage>& cases) {
    for (const BrokenImage& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + printable(c.text));
        const DecodedImage image = decode_image(c.text);
        EXPECT_EQ(image.findings, c.findings);
        EXPECT_EQ(image.valid(), c.valid);
    }
}

// One image for each way of being broken, with every finding it gives.
// clang-format off
TEST(DecodeImage, TellsEachBrokenImageWithItsLineAndColumn) {
    // Lines and columns count from 1, word indices from 0. A short line is told at the first
    // missing digit: 39 digits give column 40 and number 39. For no_end_word the number is the
    // count of words and the next field the last word's index, so wal, data and ral give 3 and 2,
    // and an empty file 0 and 0. An unreadable line still counts as a word, which is why the
    // 41-digit last line also leaves the image without an end word.
    expect_findings({
        {"whole", wal_line + data_line + ral_line + end_line, {}, true},
        {"only the end word", end_line, {}, true},
        {"cut short", wal_line + data_line + ral_line,
         {{Kind::no_end_word, 3, 1, 3, 2}}, false},
        {"empty file", "",
         {{Kind::no_end_word, 1, 1, 0, 0}}, false},
        {"a 39-digit line", wal_line + digits(0xA50F).substr(1) + "\n" + end_line,
         {{Kind::too_short, 2, 40, 39}}, false},
        {"a 41-digit line", ral_line + "0" + line(0) ,
         {{Kind::too_long, 2, 41, 41}, {Kind::no_end_word, 2, 1, 2, 1}}, false},
        {"an x digit", ral_line + "0000000000000000x000000000000000000000000\n" + end_line,
         {{Kind::not_binary, 2, 17, 'x'}}, false},
        {"a 2 digit before a short end", "2\n" + end_line,
         {{Kind::not_binary, 1, 1, '2'}}, false},
        {"a NUL byte", std::string("000") + '\0' + "\n" + end_line,
         {{Kind::not_binary, 1, 4, 0}}, false},
        {"opcode 3", wal_line + data_line + line(0x0000001003) + end_line,
         {{Kind::unknown_opcode, 3, 33, 3}}, false},
        {"opcode 0 with an operand", line(0x0000001000) + end_line,
         {{Kind::unknown_opcode, 1, 33, 0}}, false},
        {"words after the end word", ral_line + end_line + ral_line + wal_line,
         {{Kind::words_after_end, 3, 1, 2, 1, 2}}, false},
        {"a lost data word", ral_line + wal_line,
         {{Kind::missing_data_word, 2, 1, 1, 1}, {Kind::no_end_word, 2, 1, 2, 1}}, false},
        {"a torn last line without newline", wal_line + data_line + digits(0x1002).substr(0, 25),
         {{Kind::too_short, 3, 26, 25}, {Kind::no_line_feed, 3, 26}, {Kind::no_end_word, 3, 1, 3, 2}}, false},
        {"a whole last line without newline", ral_line + digits(0),
         {{Kind::no_line_feed, 2, 41}}, false},
        {"an empty line", ral_line + "\n" + end_line,
         {{Kind::empty_line, 2, 1}}, false},
        {"an empty line at the end", ral_line + end_line + "\n",
         {{Kind::empty_line, 3, 1}}, false},
        {"CR LF throughout", digits(0x1002) + "\r\n" + digits(0) + "\r\n", {}, true},
        {"CR LF mixed with LF", digits(0x1002) + "\r\n" + ral_line + digits(0) + "\r\n",
         {{Kind::mixed_line_ends, 2, 41, 0, 0, 1}}, false},
        {"LF mixed with CR LF", ral_line + ral_line + digits(0x1002) + "\r\n" + digits(0) + "\r\n",
         {{Kind::mixed_line_ends, 3, 41, 1, 0, 1}}, false},
        {"a CR alone is an empty line", ral_line + "\r\n" + end_line,
         {{Kind::empty_line, 2, 1}, {Kind::mixed_line_ends, 2, 1, 1, 0, 1}}, false},
        {"a CR inside a line", "0000000000000000000000000000000000000\r10\n" + end_line,
         {{Kind::not_binary, 1, 38, '\r'}}, false},
        {"an all-zero data word last", ral_line + wal_line + line(0),
         {{Kind::no_end_word, 3, 1, 3, 2}, {Kind::zero_data_word_last, 3, 1, 1, 2, 2}}, false},
        {"an all-zero data word before the end word", wal_line + line(0) + end_line, {}, true},
        {"an unreadable command word", "1\n" + end_line,
         {{Kind::too_short, 1, 2, 1}}, false},
    });
}
// clang-format on

TEST(DecodeImage, WalksCommandsByOpcodeAndStopsAtTheEndWord) {
    // The data word's low byte is 0x0F, which is no known opcode, so a walk that took it for a
    // command would give an unknown_opcode finding.
    const DecodedImage image =
        decode_image(wal_line + data_line + ral_line + line(0x0000000106) + line(0x0000006407) + end_line);
    // The loop below indexes image.words by the six roles, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(image.words.size(), 6U);
    const std::vector<WordRole> roles{WordRole::command, WordRole::data,    WordRole::command,
                                      WordRole::command, WordRole::command, WordRole::end};
    for (std::size_t i = 0; i < roles.size(); ++i) {
        EXPECT_EQ(image.words[i].role, roles[i]) << "word " << i;
        EXPECT_EQ(image.words[i].index, i);
        EXPECT_EQ(image.words[i].line, i + 1);
        EXPECT_TRUE(image.words[i].readable);
    }
    EXPECT_EQ(image.words[1].value, 0x000000A50FU);
    // A command's index counts words, not commands: the wal takes words 0 and 1, so the ral has
    // index 2. Commands of one word keep 0 in their second place, and the end word gives no
    // command.
    const std::vector<DecodedCommand> commands{
        {0, 1, Opcode::wal, {0x1001, 0xA50F}},
        {2, 3, Opcode::ral, {0x1002, 0}},
        {3, 4, Opcode::wfi, {0x0106, 0}},
        {4, 5, Opcode::slp, {0x6407, 0}},
    };
    EXPECT_EQ(image.commands, commands);
    EXPECT_TRUE(image.findings.empty());
}

TEST(DecodeImage, AnUnreadableLineTakesAWordsPlaceAndAnEmptyLineDoesNot) {
    // The broken line stands where the wal's data word belongs, so the ral
    // after it is a command again; the empty line is no word at all.
    const DecodedImage image = decode_image(wal_line + "01\n" + "\n" + ral_line + end_line);
    ASSERT_EQ(image.words.size(), 4U);
    EXPECT_EQ(image.words[1].role, WordRole::data);
    EXPECT_FALSE(image.words[1].readable);
    EXPECT_EQ(image.words[2].role, WordRole::command);
    EXPECT_EQ(image.words[2].line, 4U);
    EXPECT_EQ(image.words[3].role, WordRole::end);
    // With its data word unreadable the wal is still listed, keeping its command word 0x1001, but
    // its opcode becomes none and its second word 0.
    const std::vector<DecodedCommand> commands{
        {0, 1, Opcode::none, {0x1001, 0}},
        {2, 4, Opcode::ral, {0x1002, 0}},
    };
    EXPECT_EQ(image.commands, commands);
}

TEST(DecodeImage, ALongLineIsToldByItsHeadAndLength) {
    ImageDecoder decoder;
    const std::string head(ImageDecoder::head_size, '0');
    // The decoder gets the line's beginning, its full length and its last byte. The finding must
    // therefore take its number from the length passed in, not from the size of the head, and
    // point at column 41, the first byte past a full word.
    DecodeStep step = decoder.take_long_line(head, 1U << 20, '0', true);
    ASSERT_EQ(step.findings.count, 1U);
    EXPECT_EQ(step.findings.items[0], (Finding{Kind::too_long, 1, 41, 1U << 20}));
    ASSERT_TRUE(step.word);
    EXPECT_FALSE(step.word->readable);

    // A CR at the end of a long line is its line end, not one of its bytes.
    step = decoder.take_long_line("01x" + head, 1U << 20, '\r', true);
    ASSERT_EQ(step.findings.count, 2U);
    EXPECT_EQ(step.findings.items[0], (Finding{Kind::not_binary, 2, 3, 'x'}));
    EXPECT_EQ(step.findings.items[1], (Finding{Kind::mixed_line_ends, 2, (1U << 20), 1, 0, 1}));
}

TEST(DecodeImage, FinishMakesTheDecoderReadyForAnotherImage) {
    ImageDecoder decoder;
    // Leaves state behind that would show if it were kept: two lines counted, and a first line
    // that ended in CR LF.
    decoder.take_line(digits(0x1002) + "\r");
    decoder.take_line(digits(0x1003));
    decoder.finish();
    // Nothing of the first image is left: not its line count, its line ends
    // or its unfinished walk.
    const DecodeStep step = decoder.take_line(digits(0));
    ASSERT_TRUE(step.word);
    // A line count carried over would give 3 here.
    EXPECT_EQ(step.word->line, 1U);
    EXPECT_EQ(step.word->role, WordRole::end);
    // This line has no CR, so a remembered CR LF from the first image would show up as
    // mixed_line_ends.
    EXPECT_TRUE(step.findings.empty());
    EXPECT_TRUE(decoder.finish().findings.empty());
}

TEST(DecodeImage, FieldsAndOpcodes) {
    const DecodedCommand wal{0, 1, Opcode::wal, {0xDEADBEEF01, 0x123456780F}};
    EXPECT_EQ(opcode_field(wal.words[0]), 1U);
    EXPECT_EQ(wal.field(Field::operand), 0xDEADBEEFU);
    EXPECT_EQ(wal.field(Field::data), 0x12345678U);
    EXPECT_EQ(wal.field(Field::strobe), 0x0FU);
    // Tries every value of the low byte. The counter is wider than a byte because a std::uint8_t
    // could never reach 256 and the loop would not end.
    for (unsigned field = 0; field < 256; ++field) {
        const Opcode expected = field == 1   ? Opcode::wal
                                : field == 2 ? Opcode::ral
                                : field == 6 ? Opcode::wfi
                                : field == 7 ? Opcode::slp
                                             : Opcode::none;
        EXPECT_EQ(known_opcode(static_cast<std::uint8_t>(field)), expected) << field;
    }
}

// The fields that encode_command must have put in a command's words, worked
// out from its arguments by the rules of the image format.
DecodedCommand expected_command(const StimulusCommand& command, std::uint64_t index, std::uint64_t line) {
    const auto& arguments = command.arguments;
    // The conversion to unsigned comes before the mask, so a negative argument keeps its low bits:
    // -2 with the 32-bit mask gives 0xFFFFFFFE. The fallback applies when the argument is absent,
    // not when it is 0.
    const auto field = [&](std::size_t at, std::uint64_t mask, std::uint64_t missing) {
        return arguments.size() > at ? static_cast<std::uint64_t>(arguments[at]) & mask : missing;
    };
    // Masking before the shift keeps the operand within the word's upper 32 bits, and the opcode's
    // own number fills the low byte: ral -2 gives 0xFFFFFFFE02.
    DecodedCommand expected{index,
                            line,
                            command.opcode,
                            {field(0, 0xFFFFFFFF, 0) << 8 | static_cast<std::uint64_t>(command.opcode), 0}};
    // Of the commands, wal alone has a second word. Without arguments for it, data is 0 and the
    // strobe 0x0F, so "wal 5" expects 0x000000000F.
    if (command.opcode == Opcode::wal) {
        expected.words[1] = field(1, 0xFFFFFFFF, 0) << 8 | field(2, 0xFF, 0x0F);
    }
    return expected;
}

// Mixes four kinds of argument evenly: small values that fit a strobe byte, their negatives, the
// two ends of the 64-bit range, and arbitrary bit patterns. Uniform 64-bit values alone would
// hardly ever hit the first three.
std::int64_t random_argument(std::mt19937_64& random) {
    switch (random() % 4) {
        case 0:
            return static_cast<std::int64_t>(random() % 256);
        case 1:
            return -static_cast<std::int64_t>(random() % 256);
        case 2:
            return random() % 2 == 0 ? std::numeric_limits<std::int64_t>::min()
                                     : std::numeric_limits<std::int64_t>::max();
        default:
            return static_cast<std::int64_t>(random());
    }
}

// Random scripts through the encoder: decoding the words, as values and as
// spelled text, gives back each command's opcode and fields, and the image
// is valid; without its end word it is cut short.
TEST(DecodeImage, GivesBackWhatTheEncoderEncoded) {
    // A fixed seed, with % in place of a library distribution, gives the same scripts on each run,
    // so a failing script number can be reproduced.
    std::mt19937_64 random(20261220);
    constexpr std::array<Opcode, 5> opcodes{Opcode::none, Opcode::wal, Opcode::ral, Opcode::wfi, Opcode::slp};
    for (int script = 0; script < 500; ++script) {
        std::vector<InstructionWord> words;
        std::vector<DecodedCommand> expected;
        const int commands = static_cast<int>(random() % 20);
        for (int i = 0; i < commands; ++i) {
            StimulusCommand command{opcodes[random() % opcodes.size()], {}};
            // Up to four arguments, one more than a wal uses, so that missing and surplus ones
            // both occur.
            const std::size_t arguments = random() % 5;
            for (std::size_t a = 0; a < arguments; ++a) {
                command.arguments.push_back(random_argument(random));
            }
            const EncodedCommand encoded = encode_command(command);
            if (command.opcode != Opcode::none) {
                // Has to come before the words are appended: words.size() is then the index of
                // this command's first word, and its line is one more since each word takes one
                // line.
                expected.push_back(expected_command(command, words.size(), words.size() + 1));
            }
            words.insert(words.end(), encoded.begin(), encoded.end());
        }
        std::string text;
        for (const InstructionWord word : words) {
            const WordLine spelled = spell_word(word);
            text.append(spelled.data(), spelled.size());
        }
        SCOPED_TRACE("script " + std::to_string(script) + ": " + text);

        std::vector<InstructionWord> image_words = words;
        image_words.push_back(end_word);
        const WordLine end = spell_word(end_word);
        // Both ways into the decoder, from word values and from text, must give the same result.
        for (const DecodedImage& image :
             {decode_words(image_words), decode_image(text + std::string(end.data(), end.size()))}) {
            EXPECT_EQ(image.commands, expected);
            EXPECT_TRUE(image.findings.empty());
            ASSERT_EQ(image.words.size(), image_words.size());
            for (std::size_t i = 0; i < image_words.size(); ++i) {
                EXPECT_EQ(image.words[i].value, image_words[i]);
            }
            EXPECT_EQ(image.words.back().role, WordRole::end);
        }

        const DecodedImage cut = decode_image(text);
        EXPECT_EQ(cut.commands, expected);
        ASSERT_FALSE(cut.findings.empty());
        EXPECT_EQ(cut.findings[0].kind, Kind::no_end_word);
        EXPECT_EQ(cut.findings[0].number, words.size());
        // A wal with data 0 and strobe 0 ends in a word that spells the same as the end word, and
        // the decoder adds a second finding for it. A command word cannot be 0, as its opcode is
        // not.
        const bool zero_data_last = !words.empty() && words.back() == 0;
        EXPECT_EQ(cut.findings.size(), zero_data_last ? 2U : 1U);
    }
}

std::string read_text(const std::filesystem::path& path) {
    // Binary mode keeps any CR in the text for the decoder to see. A file that cannot be opened
    // reads as empty text, which for an image gives a no_end_word finding and fails the test.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every shipped example's image reads back as the commands its script says:
// each line parsed and encoded as the converter does.
TEST(DecodeImage, EveryShippedExampleReadsBackAsItsScriptSays) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MEMSCRIBE_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".stm") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++examples;
        std::vector<DecodedCommand> expected;
        std::uint64_t words = 0;
        const std::string script = read_text(entry.path());
        std::string_view rest = script;
        while (!rest.empty()) {
            // A last line without a line feed makes find return npos, which the minimum turns into
            // the rest of the text.
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const StimulusCommand command = parse_stimulus_line(rest.substr(0, end));
            if (command.opcode != Opcode::none) {
                expected.push_back(expected_command(command, words, words + 1));
            }
            // Counts image words, not script lines: a line without a command adds 0 and a wal adds
            // 2, so the next command's index and line stay right.
            words += encode_command(command).count;
            // Skips the line feed as well. On a last line without one, end + 1 would pass the end
            // of the view, which remove_prefix does not allow.
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        const DecodedImage image =
            decode_image(read_text(std::filesystem::path(entry.path()).replace_extension(".mem")));
        EXPECT_TRUE(image.findings.empty());
        EXPECT_EQ(image.commands, expected);
        // One word more than the script encodes to, for the end word.
        EXPECT_EQ(image.words.size(), words + 1);
    }
    // Keeps the test from passing on a directory where no script was found.
    EXPECT_GE(examples, 5);
}

}  // namespace
}  // namespace memscribe
