// The words a script gives, where, and the text a listing shows beside them,
// read through buffers that cut the lines at many places; and the stale
// check that sets an image's words beside them.

#include "dump/script_words.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dump/stale_check.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "support/printable.hpp"
#include "support/work_directory.hpp"

namespace memscribe::dump {
namespace {

// A ScriptWord joined with the text of its line, so that the words of a whole script can be
// compared as one vector.
struct Word {
    InstructionWord value;
    std::uint64_t line;
    std::uint64_t column;
    std::string text;  // "(end)" for the end word

    bool operator==(const Word& other) const {
        return value == other.value && line == other.line && column == other.column && text == other.text;
    }
};

// GoogleTest finds this through the namespace of Word and uses it in failure messages. std::hex
// sticks to the stream, so it is set back to decimal before the line and column.
void PrintTo(const Word& word, std::ostream* out) {
    *out << std::hex << "0x" << word.value << std::dec << " from " << word.line << ":" << word.column << " '"
         << word.text << "'";
}

// Writes the script to a file, reads it back through a buffer of the given capacity and collects
// words until next() gives none.
std::vector<Word> words_of(const std::string& script, std::size_t capacity) {
    const testing::WorkDirectory work;
    const std::string path = (work.path() / "run.stm").string();
    // Binary mode keeps "\r\n" and "\n" as given on every host. The unnamed stream closes at the
    // end of the statement, so the script is written out before it is opened for reading.
    std::ofstream(path, std::ios::binary) << script;
    const host::Descriptor descriptor = host::open_for_reading(path);
    EXPECT_TRUE(descriptor.is_open());
    BlockReader reader(descriptor.get(), capacity);
    ScriptWords words(reader);
    std::vector<Word> found;
    while (const std::optional<ScriptWord> word = words.next()) {
        EXPECT_EQ(word->index, found.size());
        found.push_back(
            {word->value, word->line, word->column, word->end ? "(end)" : std::string(words.line_text())});
    }
    // Asked after the loop so that a list cut short by a failed read is not taken for the whole
    // script.
    EXPECT_FALSE(words.read_failed());
    EXPECT_FALSE(words.next()) << "nothing after the end word";
    return found;
}

// A wal gives two words with the same place; with no strobe written, 0xA5 becomes 0xA50F. The end
// word stands where the text ends: at 1:6 after "ral 1", but at 2:1 after a lone newline. "wal 1 0
// 0" gives a data word of value 0 that is not the end, so the end flag has to tell the two apart.
TEST(ScriptWords, GivesEachCommandsWordsWithItsLineThenTheEndWordWhereTheScriptEnds) {
    // Long enough to be cut in the listing. The expected text subtracts 7 for the bytes of "ral 7
    // #".
    const std::string long_comment(300, 'c');
    const struct {
        std::string script;
        std::vector<Word> expected;
    } cases[] = {
        {"", {{0, 1, 1, "(end)"}}},
        {"\n", {{0, 2, 1, "(end)"}}},
        {"ral 1", {{0x102, 1, 1, "ral 1"}, {0, 1, 6, "(end)"}}},
        {"wal 0x10 0xA5\n  ral 2 # why\n\nnop 3\n; note\nwfi 1\n",
         {{0x1001, 1, 1, "wal 0x10 0xA5"},
          {0xA50F, 1, 1, "wal 0x10 0xA5"},
          {0x202, 2, 3, "ral 2 # why"},
          {0x106, 6, 1, "wfi 1"},
          {0, 7, 1, "(end)"}}},
        {"ral 1\r\n\tslp 2 \t\r\n", {{0x102, 1, 1, "ral 1"}, {0x207, 2, 2, "slp 2"}, {0, 3, 1, "(end)"}}},
        {"wal 1 0 0 ; \x01\xC3\xA9\n",
         {{0x101, 1, 1, "wal 1 0 0 ; <01><C3><A9>"},
          {0, 1, 1, "wal 1 0 0 ; <01><C3><A9>"},
          {0, 2, 1, "(end)"}}},
        {"ral 7 #" + long_comment + "\nslp 1",
         {{0x702, 1, 1, "ral 7 #" + long_comment.substr(0, ScriptWords::shown_bytes - 7) + "..."},
          {0x107, 2, 1, "slp 1"},
          {0, 2, 6, "(end)"}}},
        {std::string(200, ' ') + "wfi 2" + std::string(200, ' ') + "\n",
         {{0x206, 1, 201, "wfi 2"}, {0, 2, 1, "(end)"}}},
    };
    // A capacity of 1 puts a cut between any two bytes, even inside "\r\n"; the words must not
    // depend on where the cuts fall.
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{16}, BlockReader::default_capacity}) {
        for (const auto& given : cases) {
            SCOPED_TRACE(testing::printable(given.script.substr(0, 60)) + " through a buffer of " +
                         std::to_string(capacity));
            EXPECT_EQ(words_of(given.script, capacity), given.expected);
        }
    }
}

TEST(ScriptWords, ReadsALineLongerThanTheBufferByItsFirstBytes) {
    // The command fits in the first 8 bytes. The x's are no comment, yet the word stays 3 << 8 |
    // 2, which is 0x302.
    const std::string script = "ral 3 " + std::string(100, 'x') + "\n";
    const std::vector<Word> words = words_of(script, 8);
    // Stops the test here on a wrong count, since words[0] would be out of bounds in an empty
    // vector.
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0],
              (Word{0x302, 1, 1, "ral 3 " + std::string(ScriptWords::shown_bytes - 6, 'x') + "..."}));
}

// Sets the line to index + 1, as in an image with one word to a line from the first line on.
DecodedWord image_word(std::uint64_t index, InstructionWord value, bool readable = true) {
    return DecodedWord{index, index + 1, value, WordRole::command, readable};
}

ScriptWord script_word(std::uint64_t index, InstructionWord value, std::uint64_t line, bool end = false) {
    return ScriptWord{index, value, line, 1, end};
}

TEST(StaleCheck, KeepsTheFirstDifferenceWithTheColumnOfItsFirstDigitAndCountsTheRest) {
    StaleCheck check;
    check.compare(image_word(0, 0x1001), script_word(0, 0x1001, 1));
    EXPECT_FALSE(check.first());
    check.compare(image_word(1, 0x1002), script_word(1, 0x1102, 2));
    // Equal end words are no difference. After them the script has no more words, so std::nullopt
    // stands in its place.
    check.compare(image_word(2, 0x0), script_word(2, 0x0, 3, true));
    check.compare(image_word(3, 0x5), std::nullopt);
    check.compare(image_word(4, 0x6, false), std::nullopt);  // not a word: told on its own

    ASSERT_TRUE(check.first());
    const WordDifference& first = *check.first();
    EXPECT_EQ(first.word, 1U);
    EXPECT_EQ(first.image_line, 2U);
    // An image line has 40 binary digits, highest bit first, so bit b stands in column 40 - b.
    // 0x1002 and 0x1102 differ in bit 8, hence 32.
    EXPECT_EQ(first.image_column, 32U);  // bit 8
    EXPECT_EQ(first.image_value, 0x1002U);
    ASSERT_TRUE(first.script_word);
    EXPECT_EQ(first.script_word->line, 2U);
    EXPECT_EQ(first.script_word->value, 0x1102U);
    // Word 3 is the one counted: word 1 is the first difference itself, word 2 is equal and word 4
    // is unreadable.
    EXPECT_EQ(check.differing_after(), 1U);
}

TEST(StaleCheck, TellsAWordTheScriptDoesNotGiveAndOneTheImageLacks) {
    StaleCheck surplus;
    surplus.compare(image_word(0, 0x0), script_word(0, 0x0, 4, true));
    // Bit 39 is the one bit set, and 40 - 39 gives column 1.
    surplus.compare(image_word(1, 0x8000000000), std::nullopt);
    ASSERT_TRUE(surplus.first());
    EXPECT_EQ(surplus.first()->image_column, 1U);
    EXPECT_FALSE(surplus.first()->script_word);
    // Comes from the end word passed one call earlier, so compare() has to see that word before
    // the surplus ones.
    EXPECT_EQ(surplus.first()->script_end.line, 4U);
    EXPECT_EQ(surplus.first()->script_end.index, 0U);

    StaleCheck missing;
    missing.compare(image_word(0, 0x102), script_word(0, 0x102, 1));
    // Here the image stops before the script's end word. The second argument comes back as the
    // image line, and the image value stays empty, since 0 would be a real word.
    missing.missing(script_word(1, 0x0, 2, true), 1);
    ASSERT_TRUE(missing.first());
    EXPECT_EQ(missing.first()->word, 1U);
    EXPECT_EQ(missing.first()->image_line, 1U);
    EXPECT_FALSE(missing.first()->image_value);
    EXPECT_EQ(missing.differing_after(), 0U);
}

}  // namespace
}  // namespace memscribe::dump
