#include "io/diagnostic_report.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace memscribe {
namespace {

// What a report in `format` writes for `diagnostics`, each over the kept
// line "wal 1e3 2 3", read back from a temporary file.
std::string reported(DiagnosticFormat format, const std::vector<Diagnostic>& diagnostics) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    {
        BufferedOutput output(fileno(file));
        DiagnosticReport report("memscribe-lint", format, output);
        for (const Diagnostic& diagnostic : diagnostics) {
            report.add(diagnostic, "wal 1e3 2 3");
        }
        report.finish();
        EXPECT_TRUE(output.flush());
    }
    std::rewind(file);
    std::string text;
    for (int byte = std::fgetc(file); byte != EOF; byte = std::fgetc(file)) {
        text.push_back(static_cast<char>(byte));
    }
    std::fclose(file);
    return text;
}

const Diagnostic stops_early{
    "run.stm", 1, 5, 7, Severity::warning, "number-stops-early", "number stops early: '1e3' reads as 1",
    "1000"};
const Diagnostic cut_short{"a.mem", 3, 1, 1, Severity::error, "no-end-word", "no end word", ""};
const Diagnostic odd_name{"a,b:c%\n.stm", 2, 4, 6, Severity::note, "octal", "50% off:\r\nnext, line", ""};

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
    };
    for (const auto& given : cases) {
        EXPECT_EQ(reported(given.format, given.diagnostics), given.written);
    }
}

TEST(DiagnosticReport, NamesTheFormsAsOptionsDo) {
    EXPECT_EQ(diagnostic_format_named("text"), DiagnosticFormat::text);
    EXPECT_EQ(diagnostic_format_named("gcc"), DiagnosticFormat::gcc);
    EXPECT_EQ(diagnostic_format_named("json"), DiagnosticFormat::json);
    EXPECT_EQ(diagnostic_format_named("github"), DiagnosticFormat::github);
    EXPECT_EQ(diagnostic_format_named("GitHub"), std::nullopt);
    EXPECT_EQ(diagnostic_format_named(""), std::nullopt);
}

TEST(FilledList, FillsLinesOfAtMost79Columns) {
    const std::vector<std::string> items(12, "twelve-bytes");
    const std::string list = filled_list("Codes:", items);
    EXPECT_EQ(list,
              "Codes: twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes,\n"
              "twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes, twelve-bytes,\n"
              "twelve-bytes, twelve-bytes.\n");
    EXPECT_EQ(filled_list("Codes:", {"one"}), "Codes: one.\n");
}

}  // namespace
}  // namespace memscribe
