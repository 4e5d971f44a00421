// memscribe-dump beside the script an image was made from: each word shown
// with its script line, a stale image caught at its first differing word,
// --word to look one up, and the listing as JSON, checked against the text
// listing on every example.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/json_value.hpp"
#include "support/strict_json.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

// Runs the dump tool as a separate program and compares its exit status and both output streams
// with exact expected text. The fixture tests convert one small fixed script into an image, then
// dump or check that image against the same script, an edited copy or a damaged image. Their
// expected word numbers, line numbers and columns are worked out from that script, so changing it
// means reworking them. The parameterized tests need no fixture: they run in the examples folder,
// parse each text row back into numbers and compare these with the JSON element at the same
// position.
const std::filesystem::path examples_root = MEMSCRIBE_EXAMPLES_DIR;

// The run starts in `directory`, so the tests pass bare file names and the messages show the same
// bare names.
ProgramResult run_dump(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    return run_program(companion_run("memscribe-dump", directory, arguments));
}

// Words: 0 and 1 (line 2), 2 (line 3), 3 (line 4), 4 and 5 (line 5), 6
// (line 6), 7 (line 7); the end word is word 8, at line 8.
const std::string script =
    "; registers\n"
    "wal 0x10 0xA5\n"
    "ral 0x10\n"
    "wfi 1\n"
    "wal 0x20 0x1 0x3\n"
    "slp 100\n"
    "ral 0x20\n";

// A folder with the script as run.stm and the image memscribe made of it.
class ScriptAndImage : public ::testing::Test {
protected:
    // A failed assertion here makes the framework skip the test body, so no test goes on without
    // run.mem. Each test has its own fixture object and work folder, so files written by one are
    // not seen by another.
    void SetUp() override {
        write_file(work.path() / "run.stm", script);
        ASSERT_EQ(run_memscribe(work.path(), {"run.stm"}).exit_status, 0);
    }

    // Checks run.mem against `edited`, written as the script `name`.
    ProgramResult check_against(const std::string& name, const std::string& edited) {
        // run.stm and run.mem stay as SetUp left them; only the new script is added, under the
        // name the messages are expected to show.
        write_file(work.path() / name, edited);
        return run_dump(work.path(), {"--check", "--source=" + name, "run.mem"});
    }

    // Changes only the first occurrence, and `line` must occur in the script: otherwise find gives
    // npos and replace throws. Whole lines are inserted or deleted by including the newline, as in
    // replaced("ral 0x20\n", ""), which leaves no empty line that would shift the later line
    // numbers.
    std::string replaced(const std::string& line, const std::string& by) const {
        std::string text = script;
        text.replace(text.find(line), line.size(), by);
        return text;
    }

    const WorkDirectory work;
};

TEST_F(ScriptAndImage, ChecksCleanAgainstItsScript) {
    const ProgramResult result = run_dump(work.path(), {"--check", "--source=run.stm", "run.mem"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_output + result.standard_error, "");

    // The script may come on standard input, and is named so.
    ProgramRun piped = companion_run("memscribe-dump", work.path(), {"--source=-", "--word=2", "run.mem"});
    piped.standard_input_file = work.path() / "run.stm";
    const ProgramResult from_input = run_program(piped);
    EXPECT_EQ(from_input.exit_status, 0);
    EXPECT_EQ(from_input.standard_error, "");
    EXPECT_EQ(from_input.standard_output,
              with_host_line_ends(
                  "     2  0x0000001002  ral   operand 0x00000010            <stdin>:3  ral 0x10\n"));
}

// The line in the image is the word's number plus one, and the column is the first binary digit
// that differs, counted from 1 at the left of 40. For changed.stm, 0x103 and 0x203 differ first in
// bit 9, so the column is 40 - 9 = 31. Later words are compared by position, without realigning:
// after the inserted ral, words 4 to 8 all differ and the image has no word 9, which makes 6. An
// appended or deleted command moves the end word by one, which makes 1.
TEST_F(ScriptAndImage, AScriptEditedAnywhereIsToldAtTheFirstWordThatDiffersAndItsLine) {
    const struct {
        std::string name;
        std::string edited;
        std::string errors;
    } cases[] = {
        {"changed.stm", replaced("wal 0x20 0x1 0x3", "wal 0x20 0x2 0x3"),
         "run.mem:6:31: error: word 5 is 0x0000000103 but changed.stm:5 gives 0x0000000203 [stale-image]\n"
         "run.mem:6:31: note: no word after it differs [stale-image]\n"},
        {"inserted.stm", replaced("wfi 1\n", "ral 0x30\nwfi 1\n"),
         "run.mem:4:27: error: word 3 is 0x0000000106 but inserted.stm:4 gives 0x0000003002 [stale-image]\n"
         "run.mem:4:27: note: 6 more words after it differ by position [stale-image]\n"},
        {"first.stm", replaced("wal 0x10 0xA5", "wal 0x11 0xA5"),
         "run.mem:1:32: error: word 0 is 0x0000001001 but first.stm:2 gives 0x0000001101 [stale-image]\n"
         "run.mem:1:32: note: no word after it differs [stale-image]\n"},
        {"appended.stm", script + "wfi 2\n",
         "run.mem:9:31: error: word 8 is 0x0000000000 but appended.stm:8 gives 0x0000000206 [stale-image]\n"
         "run.mem:9:31: note: 1 more word after it differs by position [stale-image]\n"},
        {"deleted.stm", replaced("ral 0x20\n", ""),
         "run.mem:8:27: error: word 7 is 0x0000002002 but deleted.stm:7 gives 0x0000000000 [stale-image]\n"
         "run.mem:8:27: note: 1 more word after it differs by position [stale-image]\n"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        const ProgramResult result = check_against(given.name, given.edited);
        // Status 1 means that the check ran and found something; input that is refused gives 2, as
        // WrongInputIsRefusedWithTheReason expects.
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(result.standard_error, with_host_line_ends(given.errors));
    }
}

// With a word on one side only there are no digits to compare, so the column is 1. The fault in
// the image's own form is expected before the comparison with the script, and both are reported in
// one run.
TEST_F(ScriptAndImage, WordsTheImageLacksOrHasBeyondTheScriptAreToldTheSameWay) {
    const std::string image = read_file(work.path() / "run.mem");
    const std::string end_line = with_host_line_ends(word_line(0));
    // The cut takes off the whole last line, its line end included, so the size is taken from the
    // host's form of the line: 41 bytes with LF, 42 with CR LF. Words 0 to 7 remain.
    write_file(work.path() / "cut.mem", image.substr(0, image.size() - end_line.size()));
    write_file(work.path() / "more.mem", image + with_host_line_ends(word_line(0x1002)));

    const struct {
        std::string image;
        std::string errors;
    } cases[] = {
        {"cut.mem",
         "cut.mem:8:1: error: no end word: the image is cut short after word 7 [no-end-word]\n"
         "cut.mem:8:1: error: word 8 is missing but run.stm:8 gives 0x0000000000 [stale-image]\n"
         "cut.mem:8:1: note: no word after it differs [stale-image]\n"},
        {"more.mem",
         "more.mem:10:1: error: 1 word after the end word (word 8, line 9) [words-after-end]\n"
         "more.mem:10:1: error: word 9 is 0x0000001002 but run.stm:8 gives no word 9: its end word is word 8 "
         "[stale-image]\n"
         "more.mem:10:1: note: no word after it differs [stale-image]\n"},
    };
    for (const auto& given : cases) {
        const ProgramResult result = run_dump(work.path(), {"--check", "--source=run.stm", given.image});
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.standard_error, with_host_line_ends(given.errors));
    }
}

// In this format the findings go to standard output and standard error stays empty, while the exit
// status is the same as for the text form.
TEST_F(ScriptAndImage, TheCheckAsJsonHasTheLintsKeys) {
    write_file(work.path() / "changed.stm", replaced("ral 0x10", "ral 0x11"));
    const ProgramResult result =
        run_dump(work.path(), {"--check", "--format=json", "--source=changed.stm", "run.mem"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, "");
    const std::optional<JsonValue> document = parse_json(result.standard_output);
    ASSERT_TRUE(document) << result.standard_output;
    // The elements are indexed below, so the count must hold first: one error and the note that
    // belongs to it.
    ASSERT_EQ(document->array.size(), 2U);
    const JsonValue& error = document->array[0];
    EXPECT_EQ(error["file"].string, "run.mem");
    EXPECT_EQ(error["line"].number, 3U);
    EXPECT_EQ(error["column"].number, 32U);
    // Start and end are equal because one digit is marked: 0x1002 and 0x1102 differ only in bit 8,
    // which is column 40 - 8 = 32.
    EXPECT_EQ(error["end_column"].number, 32U);
    EXPECT_EQ(error["severity"].string, "error");
    EXPECT_EQ(error["code"].string, "stale-image");
    EXPECT_EQ(error["message"].string, "word 2 is 0x0000001002 but changed.stm:3 gives 0x0000001102");
    EXPECT_EQ(document->array[1]["severity"].string, "note");
    EXPECT_EQ(document->array[1]["message"].string, "no word after it differs");

    const ProgramResult valid =
        run_dump(work.path(), {"--check", "--format=json", "--source=run.stm", "run.mem"});
    EXPECT_EQ(valid.exit_status, 0);
    // A check without findings still prints a document, the empty array, where the text form
    // prints nothing.
    EXPECT_EQ(valid.standard_output, with_host_line_ends("[]\n"));
}

TEST_F(ScriptAndImage, AWordIsLookedUpWithTheScriptLineThatGaveIt) {
    const ProgramResult result = run_dump(work.path(), {"--source=run.stm", "--word=5,8", "run.mem"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.standard_output,
              with_host_line_ends(
                  "     5  0x0000000103        data 0x00000001  strobe 0x03  run.stm:5  wal 0x20 0x1 0x3\n"
                  "     8  0x0000000000  end                                 run.stm:8  (end of the "
                  "script)\n"));
}

// A folder given as the script is the golden case dump-source-directory,
// which holds each host's reason.
TEST_F(ScriptAndImage, WrongInputIsRefusedWithTheReason) {
    // Each case must end with status 2 and a single message. The --word=9 case sits on the
    // boundary: the image holds 9 words counted from 0, so 8 is the last that can be asked for.
    const struct {
        std::vector<std::string> arguments;
        std::string errors;
    } cases[] = {
        {{"--source=missing.stm", "run.mem"},
         "memscribe-dump: cannot open 'missing.stm': No such file or directory\n"},
        {{"--word=9", "run.mem"},
         "memscribe-dump: --word: there is no word 9 in 'run.mem', which holds 9 words (0 to 8); try "
         "'memscribe-dump --help'\n"},
        {{"--source=run.stm", "run.mem", "run.mem"},
         "memscribe-dump: --source names the script of one image, but 2 images are given; try "
         "'memscribe-dump --help'\n"},
        {{"--word=3-x", "run.mem"},
         "memscribe-dump: --word=3-x: '3-x' is not a word's place: give N or A-B, counted from 0; try "
         "'memscribe-dump --help'\n"},
        {{"--check", "--word=3", "run.mem"},
         "memscribe-dump: --word and --check cannot be given together; try 'memscribe-dump --help'\n"},
        {{"--source=-", "-"},
         "memscribe-dump: the script and the image cannot both be standard input; try "
         "'memscribe-dump --help'\n"},
        {{"--script", "--format=json", "run.mem"},
         "memscribe-dump: --format=json lists the words or the findings, not a script; try "
         "'memscribe-dump --help'\n"},
        {{"--script", "--format=github", "run.mem"},
         "memscribe-dump: --format=github annotates the listing or the check, not a script; try "
         "'memscribe-dump --help'\n"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.arguments.front());
        const ProgramResult result = run_dump(work.path(), given.arguments);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.standard_error, with_host_line_ends(given.errors));
    }
}

// A listing row's numbers, read back from its text: its place, the word,
// the fields of its kind and the script line beside it.
struct ListedWord {
    std::uint64_t index = 0;
    std::uint64_t value = 0;
    // Either "data" for the second word of a wal, "end", or the command's name; it decides how
    // many entries `fields` has: two, none or one.
    std::string kind;
    std::vector<std::uint64_t> fields;  // operand; or data and strobe
    std::uint64_t script_line = 0;
};

// Splits the row at white space, so the script's name must hold none, and the row must be that of
// a valid word with a script line beside it.
ListedWord read_row(const std::string& row, const std::string& script_name) {
    std::istringstream tokens(row);
    ListedWord listed;
    std::string value;
    // The word is read as text first, since extracting a number in the stream's decimal mode would
    // stop at the x of 0x and give 0.
    tokens >> listed.index >> value >> listed.kind;
    listed.value = std::stoull(value, nullptr, 16);
    std::string token;
    if (listed.kind == "data") {
        std::string data;
        std::string strobe;
        // Here `token` swallows the label "strobe"; in the branch below it swallows "operand".
        tokens >> data >> token >> strobe;
        listed.fields = {std::stoull(data, nullptr, 16), std::stoull(strobe, nullptr, 16)};
    } else if (listed.kind != "end") {
        std::string operand;
        tokens >> token >> operand;
        listed.fields = {std::stoull(operand, nullptr, 16)};
    }
    // The next token is the script's place, such as "run.stm:5"; the script's own text after it is
    // left unread. An end row has no fields, so its place follows the kind directly.
    tokens >> token;
    EXPECT_EQ(token.substr(0, script_name.size() + 1), script_name + ":") << row;
    listed.script_line = std::stoull(token.substr(script_name.size() + 1));
    return listed;
}

class ExampleListing : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleListing, AsJsonParsesAndHoldsWhatTheTextListingSays) {
    const std::string image = GetParam();
    // The last 4 characters are ".mem", so the script is the file of the same base name beside the
    // image.
    const std::string script = image.substr(0, image.size() - 4) + ".stm";
    const std::vector<std::string> arguments{"--source=" + script, image};
    const ProgramResult text = run_dump(examples_root, arguments);
    std::vector<std::string> json_arguments{"--format=json"};
    json_arguments.insert(json_arguments.end(), arguments.begin(), arguments.end());
    const ProgramResult json = run_dump(examples_root, json_arguments);
    ASSERT_EQ(text.exit_status, 0) << text.standard_error;
    ASSERT_EQ(json.exit_status, 0) << json.standard_error;
    EXPECT_EQ(json.standard_error, "");

    std::string why;
    // The strict check comes first and gives the reason when the output is not valid JSON; parsing
    // then gives the values to compare.
    EXPECT_TRUE(is_strict_json(json.standard_output, &why)) << why;
    const std::optional<JsonValue> document = parse_json(json.standard_output);
    ASSERT_TRUE(document) << json.standard_output;
    ASSERT_EQ(document->kind, JsonValue::Kind::array);
    std::istringstream rows(text.standard_output);
    std::string row;
    std::size_t count = 0;
    for (; std::getline(rows, row); ++count) {
        // Guards the index on the next line when the text has more rows than the array has
        // elements. The comparison after the loop catches the opposite case, elements left over
        // without a row.
        ASSERT_LT(count, document->array.size());
        const JsonValue& word = document->array[count];
        const ListedWord listed = read_row(row, script);
        EXPECT_EQ(word["index"].number, listed.index);
        EXPECT_EQ(word["line"].number, listed.index + 1);  // the examples hold no empty line
        EXPECT_EQ(word["file"].string, image);
        EXPECT_EQ(word["value"].number, listed.value);
        EXPECT_EQ(word["kind"].string, listed.kind);
        if (listed.kind == "data") {
            EXPECT_EQ(word["data"].number, listed.fields.at(0));
            EXPECT_EQ(word["strobe"].number, listed.fields.at(1));
        } else if (listed.kind != "end") {
            EXPECT_EQ(word["operand"].number, listed.fields.at(0));
        }
        EXPECT_EQ(word["script_file"].string, script);
        EXPECT_EQ(word["script_line"].number, listed.script_line);
        // The text row shows no column, so there is no number to compare and only the type is
        // checked.
        EXPECT_EQ(word["script_column"].kind, JsonValue::Kind::number);
    }
    EXPECT_EQ(count, document->array.size());
}

// The image names become the parameters, so a new .mem file in the examples folder is tested
// without a change here. The framework accepts only letters, digits and underscores in a test
// name, so the file name is converted first.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleListing,
                         ::testing::ValuesIn(sorted_file_names(examples_root, ".mem")),
                         [](const auto& info) { return test_name_of_file(info.param); });

}  // namespace
}  // namespace memscribe::testing
