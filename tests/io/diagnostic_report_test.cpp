#include "io/diagnostic_report.hpp"

#include "support/captured_output.hpp"
#include "support/strict_json.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace memscribe {
namespace {

// What a report in `format` writes for `diagnostics`, each over the kept
// line "wal 1e3 2 3".
std::string reported(DiagnosticFormat format, const std::vector<Diagnostic>& diagnostics) {
    const testing::CapturedOutput captured;
    {
        BufferedOutput output(captured.descriptor());
        DiagnosticReport report("memscribe-lint", format, output);
        for (const Diagnostic& diagnostic : diagnostics) {
            report.add(diagnostic, "wal 1e3 2 3");
        }
        // finish comes after the last add and before the flush: it completes the JSON array, and
        // with no diagnostics at all the array is still written, as "[]".
        report.finish();
        EXPECT_TRUE(output.flush());
    }
    return captured.text();
}

const Diagnostic stops_early{
    "run.stm", 1, 5, 7, Severity::warning, "number-stops-early", "number stops early: '1e3' reads as 1",
    "1000"};
const Diagnostic cut_short{"a.mem", 3, 1, 1, Severity::error, "no-end-word", "no end word", ""};
const Diagnostic odd_name{"a,b:c%\n.stm", 2, 4, 6, Severity::note, "octal", "50% off:\r\nnext, line", ""};
// An image that its script no longer gives, told on the script's line too.
const Diagnostic stale = [] {
    Diagnostic made{"a.mem", 4, 12, 12, Severity::error, "stale-image", "word 3 differs", ""};
    made.also_file = "a.stm";
    made.also_line = 2;
    made.also_column = 3;
    return made;
}();

TEST(DiagnosticReport, WritesEachForm) {
    const struct {
        DiagnosticFormat format;
        std::vector<Diagnostic> diagnostics;
        std::string written;
    } cases[] = {
        {DiagnosticFormat::text,
         {stops_early},
         "run.stm:1:5: warning: number stops early: '1e3' reads as 1 [number-stops-early]\n"
         "wal 1e3 2 3\n"
         "    ^~~\n"},
        {DiagnosticFormat::gcc,
         {stops_early, cut_short},
         "run.stm:1:5: warning: number stops early: '1e3' reads as 1 [number-stops-early]\n"
         "a.mem:3:1: error: no end word [no-end-word]\n"},
        {DiagnosticFormat::json, {}, "[]\n"},
        {DiagnosticFormat::json,
         {stops_early, cut_short},
         "[\n"
         "  {\"file\": \"run.stm\", \"line\": 1, \"column\": 5, \"end_column\": 7, \"severity\": "
         "\"warning\", "
         "\"code\": \"number-stops-early\", \"message\": \"number stops early: '1e3' reads as 1\", "
         "\"suggestion\": \"1000\"},\n"
         "  {\"file\": \"a.mem\", \"line\": 3, \"column\": 1, \"end_column\": 1, \"severity\": \"error\", "
         "\"code\": \"no-end-word\", \"message\": \"no end word\", \"suggestion\": null}\n"
         "]\n"},
        {DiagnosticFormat::github,
         {stops_early, cut_short},
         "::warning file=run.stm,line=1,col=5,endColumn=7,title=memscribe-lint (number-stops-early)::"
         "number stops early: '1e3' reads as 1\n"
         "::error file=a.mem,line=3,col=1,endColumn=1,title=memscribe-lint (no-end-word)::no end word\n"},
        // The toolkit's escapes: '%', CR and LF everywhere, ':' and ',' in
        // properties too, so that no name or message ends the command.
        {DiagnosticFormat::github,
         {odd_name},
         "::notice file=a%2Cb%3Ac%25%0A.stm,line=2,col=4,endColumn=6,title=memscribe-lint (octal)::"
         "50%25 off:%0D%0Anext, line\n"},
        // A review shows annotations on the files a change touches: the
        // script's line as well as the image's.
        {DiagnosticFormat::github,
         {stale},
         "::error file=a.stm,line=2,col=3,endColumn=3,title=memscribe-lint (stale-image)::word 3 differs\n"
         "::error file=a.mem,line=4,col=12,endColumn=12,title=memscribe-lint (stale-image)::word 3 "
         "differs\n"},
        // One line, and one JSON object, a finding all the same.
        {DiagnosticFormat::gcc, {stale}, "a.mem:4:12: error: word 3 differs [stale-image]\n"},
        {DiagnosticFormat::json,
         {stale},
         "[\n"
         "  {\"file\": \"a.mem\", \"line\": 4, \"column\": 12, \"end_column\": 12, \"severity\": \"error\", "
         "\"code\": \"stale-image\", \"message\": \"word 3 differs\", \"suggestion\": null}\n"
         "]\n"},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(reported(given.format, given.diagnostics), given.written);
    }
}

// Bytes that are no UTF-8 in a name or a suggestion stand as U+FFFD, with
// the field's bytes in hex beside it; well-formed UTF-8 and the JSON escapes
// of control bytes are as they were.
TEST(DiagnosticReport, WritesJsonAsUtf8WhateverTheBytes) {
    const struct {
        std::string file;
        std::string suggestion;
        // Runs on to the key that follows, or to the closing brace, so an unwanted "file_bytes" or
        // "suggestion_bytes" would break the match.
        std::string fields;  // from "file" to the end of the object
    } cases[] = {
        {"\xFF.stm", "", "\"file\": \"\\ufffd.stm\", \"file_bytes\": \"ff2e73746d\", \"line\""},
        {"caf\xC3\xA9.stm", "", "\"file\": \"caf\xC3\xA9.stm\", \"line\""},
        {"a\n\x1B\x7F\"\\.stm", "", "\"file\": \"a\\u000a\\u001b\\u007f\\\"\\\\.stm\", \"line\""},
        // An overlong slash, a surrogate and a cut sequence: each byte replaced.
        {"s.stm", "0x\xC0\xAF\xED\xA0\x80\xE2\x82",
         "\"suggestion\": \"0x\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\", "
         "\"suggestion_bytes\": \"3078c0afeda080e282\"}"},
        {"s.stm", "\xF0\x9F\x98\x80 1", "\"suggestion\": \"\xF0\x9F\x98\x80 1\"}"},
    };
    for (const auto& given : cases) {
        const Diagnostic diagnostic{given.file,      1, 1, 1, Severity::warning, "stray-byte", "m",
                                    given.suggestion};
        const std::string json = reported(DiagnosticFormat::json, {diagnostic});
        EXPECT_NE(json.find(given.fields), std::string::npos) << json;
        std::string why;
        EXPECT_TRUE(testing::is_strict_json(json, &why)) << why << "\n" << json;
    }
}

// Names, messages and suggestions of random bytes always give JSON that a
// strict reader takes.
TEST(DiagnosticReport, GivesStrictJsonForRandomBytes) {
    // A fixed seed makes a failing run repeatable.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> length(0, 12);
    // Draws int and casts later, because the standard does not allow a char type for
    // uniform_int_distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    const auto random_text = [&] {
        // Lengths run from 0 to 12, so empty fields come up too, and the bytes can include NUL,
        // quotes and broken UTF-8.
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& at : text) {
            at = static_cast<char>(byte(random));
        }
        return text;
    };
    for (int run = 0; run < 2000; ++run) {
        const std::string file = random_text();
        const std::string message = random_text();
        const std::string suggestion = random_text();
        // The second diagnostic moves the three texts to other fields, so each is tried in two
        // places. Having two objects also puts the comma between them to the test.
        const std::string json =
            reported(DiagnosticFormat::json,
                     {Diagnostic{file, 1, 2, 3, Severity::note, "octal", message, suggestion},
                      Diagnostic{suggestion, 4, 5, 6, Severity::error, "octal", file, message}});
        std::string why;
        // ASSERT stops at the first bad document, where EXPECT could report thousands.
        ASSERT_TRUE(testing::is_strict_json(json, &why)) << why << "\n" << json;
    }
}

// The reader above must be able to refuse what a strict reader refuses.
TEST(StrictJson, RefusesWhatIsNotJson) {
    // Covers surrounding spaces, a number with fraction and exponent, a surrogate pair written as
    // escapes, and raw UTF-8 in a string.
    const std::string valid[] = {"[]", " {\"a\": [1, -0.5e+3, true, null, \"\\ud83d\\ude00\"]} ",
                                 "\"\xC3\xA9\""};
    // Each text breaks a rule that a lenient reader might let pass, such as a trailing comma, a
    // leading zero, a raw control byte, malformed UTF-8, half a surrogate pair or text after the
    // value.
    const std::string invalid[] = {
        "[1,]",        "{\"a\" 1}", "[01]",  "\"\x01\"", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
        "\"\\ud83d\"", "\"\\x41\"", "[1] 2", "'a'",      "\"a",
    };
    for (const std::string& text : valid) {
        EXPECT_TRUE(testing::is_strict_json(text)) << text;
    }
    for (const std::string& text : invalid) {
        EXPECT_FALSE(testing::is_strict_json(text)) << text;
    }
}

TEST(DiagnosticReport, NamesTheFormsAsOptionsDo) {
    EXPECT_EQ(diagnostic_format_name(DiagnosticFormat::text), "text");
    EXPECT_EQ(diagnostic_format_name(DiagnosticFormat::gcc), "gcc");
    EXPECT_EQ(diagnostic_format_name(DiagnosticFormat::json), "json");
    EXPECT_EQ(diagnostic_format_name(DiagnosticFormat::github), "github");
}

TEST(FilledList, FillsLinesOfAtMost79Columns) {
    const std::vector<std::string> items(12, "twelve-bytes");
    const std::string list = filled_list("Codes:", items);
    // "Codes:" and five items with their commas take 6 + 5 * 14 = 76 columns, and a sixth would
    // make 90. The next line starts without a space, so five items take 69 and a sixth would make
    // 83. A break replaces the space after a comma, and a full stop ends the list.
    EXPECT_EQ(list,
              "Codes: twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes,\n"
              "twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes,\n"
              "twelve-bytes, twelve-bytes.\n");
    EXPECT_EQ(filled_list("Codes:", {"one"}), "Codes: one.\n");
}

}  // namespace
}  // namespace memscribe
