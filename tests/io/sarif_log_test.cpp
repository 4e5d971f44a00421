/*
 * Checks the SARIF form of a diagnostic report by reading the written log back as JSON and looking
 * up its members. Most tests go through logged, which runs a whole report over a captured
 * descriptor, and run_of, which picks the log's first run. The two helpers in the sarif namespace,
 * for file names and for columns, are tested directly. The tests share one constant tool
 * description, whose order of rules fixes the rule indexes they expect.
 */
#include "io/sarif_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/diagnostic_report.hpp"
#include "support/captured_output.hpp"
#include "support/json_value.hpp"
#include "support/strict_json.hpp"

namespace memscribe {
namespace {

// The place in this list is the ruleIndex of a result: 0 for number-stops-early, 1 for octal. The
// two entries differ in severity and in the boolean, which decides whether the rule is enabled by
// default. The texts start in lower case and one lacks its full stop, so the capital and the stop
// that the log shows come from the writer.
const SarifTool tool{
    "1.2.3",
    "man:memscribe-lint(1)",
    {{"number-stops-early", Severity::warning, true, "a number stops early", "Write it whole."},
     {"octal", Severity::note, false, "a number reads as octal", "Leave out the 0"}}};

// The log that a report writes for `diagnostics`, each over `line_kept`,
// read back as JSON.
testing::JsonValue logged(const std::vector<Diagnostic>& diagnostics, std::string_view line_kept = {}) {
    const testing::CapturedOutput captured;
    {
        // The report is finished before the output is flushed, and both are gone before the text
        // is read, so the capture holds the whole log.
        BufferedOutput output(captured.descriptor());
        DiagnosticReport report("memscribe-lint", DiagnosticFormat::sarif, output, tool);
        for (const Diagnostic& diagnostic : diagnostics) {
            report.add(diagnostic, line_kept);
        }
        report.finish();
        EXPECT_TRUE(output.flush());
    }
    std::string why;
    EXPECT_TRUE(testing::is_strict_json(captured.text(), &why)) << why << "\n" << captured.text();
    const std::optional<testing::JsonValue> log = testing::parse_json(captured.text());
    EXPECT_TRUE(log.has_value()) << captured.text();
    // An ASSERT cannot stand in a function that returns a value, so a log that does not parse
    // comes back as a default value and the optional is never read while empty.
    return log.value_or(testing::JsonValue{});
}

// Returns a reference into log, so the caller must keep the log in a named variable. The static
// value gives the empty case something that outlives the call.
const testing::JsonValue& run_of(const testing::JsonValue& log) {
    static const testing::JsonValue none;
    return log["runs"].array.empty() ? none : log["runs"].array.front();
}

TEST(SarifLog, DescribesTheToolAndItsRulesFromTheCodeTable) {
    // No findings are given: the rules come from the tool alone, whether or not a result uses
    // them.
    const testing::JsonValue log = logged({});
    EXPECT_EQ(log["version"].string, "2.1.0");
    ASSERT_EQ(log["runs"].array.size(), 1U);
    const testing::JsonValue& driver = run_of(log)["tool"]["driver"];
    EXPECT_EQ(driver["name"].string, "memscribe-lint");
    EXPECT_EQ(driver["version"].string, "1.2.3");
    ASSERT_EQ(driver["rules"].array.size(), 2U);
    const testing::JsonValue& stops = driver["rules"].array[0];
    EXPECT_EQ(stops["id"].string, "number-stops-early");
    EXPECT_EQ(stops["shortDescription"]["text"].string, "A number stops early.");
    EXPECT_EQ(stops["fullDescription"]["text"].string, "A number stops early. Write it whole.");
    EXPECT_EQ(stops["defaultConfiguration"]["level"].string, "warning");
    EXPECT_EQ(stops["defaultConfiguration"]["enabled"].kind, testing::JsonValue::Kind::null);
    EXPECT_EQ(stops["helpUri"].string, "man:memscribe-lint(1)");
    const testing::JsonValue& octal = driver["rules"].array[1];
    EXPECT_EQ(octal["defaultConfiguration"]["level"].string, "note");
    // The kind is checked apart from the value, so that a member of another kind whose boolean
    // reads false does not pass.
    EXPECT_EQ(octal["defaultConfiguration"]["enabled"].kind, testing::JsonValue::Kind::boolean);
    EXPECT_FALSE(octal["defaultConfiguration"]["enabled"].boolean);
    EXPECT_TRUE(run_of(log)["results"].array.empty());
}

TEST(SarifLog, GivesEachResultItsRuleRegionAndFix) {
    const testing::JsonValue log = logged(
        {Diagnostic{"run.stm", 3, 5, 7, Severity::warning, "number-stops-early", "'1e3' reads as 1", "1000"},
         Diagnostic{"run.stm", 1, 1, 1, Severity::note, "octal", "about the file", "", true}},
        "slp 1e3");
    const std::vector<testing::JsonValue>& results = run_of(log)["results"].array;
    ASSERT_EQ(results.size(), 2U);
    const testing::JsonValue& stops = results[0];
    EXPECT_EQ(stops["ruleId"].string, "number-stops-early");
    EXPECT_EQ(stops["ruleIndex"].number, 0U);
    EXPECT_EQ(stops["level"].string, "warning");
    EXPECT_EQ(stops["message"]["text"].string, "'1e3' reads as 1");
    ASSERT_EQ(stops["locations"].array.size(), 1U);
    const testing::JsonValue& place = stops["locations"].array[0]["physicalLocation"];
    EXPECT_EQ(place["artifactLocation"]["uri"].string, "run.stm");
    // The end column is the one after the range.
    EXPECT_EQ(place["region"]["startLine"].number, 3U);
    EXPECT_EQ(place["region"]["startColumn"].number, 5U);
    EXPECT_EQ(place["region"]["endColumn"].number, 8U);
    ASSERT_EQ(stops["fixes"].array.size(), 1U);
    // at throws on an empty array, which fails the test, where an index would read past the end.
    const testing::JsonValue& change = stops["fixes"].array[0]["artifactChanges"].array.at(0);
    EXPECT_EQ(change["artifactLocation"]["uri"].string, "run.stm");
    // The replacement takes out the same range as the region and puts the suggestion there,
    // turning "slp 1e3" into "slp 1000".
    const testing::JsonValue& replacement = change["replacements"].array.at(0);
    EXPECT_EQ(replacement["deletedRegion"]["startColumn"].number, 5U);
    EXPECT_EQ(replacement["deletedRegion"]["endColumn"].number, 8U);
    EXPECT_EQ(replacement["insertedContent"]["text"].string, "1000");

    // A finding about the whole file stands at no line, and one without a
    // suggestion has no fix.
    const testing::JsonValue& whole = results[1];
    EXPECT_EQ(whole["ruleIndex"].number, 1U);
    EXPECT_EQ(whole["locations"].array.at(0)["physicalLocation"]["region"].kind,
              testing::JsonValue::Kind::null);
    EXPECT_EQ(whole["fixes"].kind, testing::JsonValue::Kind::null);
}

TEST(SarifLog, PutsTheScriptsLineBesideTheImagesLine) {
    Diagnostic stale{"a.mem", 4, 12, 12, Severity::error, "stale-image", "word 3 differs", ""};
    stale.also_file = "a.stm";
    stale.also_line = 2;
    stale.also_column = 3;
    const testing::JsonValue log = logged({stale});
    // The script's location must come first, the image's second.
    const std::vector<testing::JsonValue>& locations = run_of(log)["results"].array.at(0)["locations"].array;
    ASSERT_EQ(locations.size(), 2U);
    const testing::JsonValue& script = locations[0]["physicalLocation"];
    EXPECT_EQ(script["artifactLocation"]["uri"].string, "a.stm");
    EXPECT_EQ(script["region"]["startLine"].number, 2U);
    EXPECT_EQ(script["region"]["startColumn"].number, 3U);
    const testing::JsonValue& image = locations[1]["physicalLocation"];
    EXPECT_EQ(image["artifactLocation"]["uri"].string, "a.mem");
    EXPECT_EQ(image["region"]["startLine"].number, 4U);
    EXPECT_EQ(image["region"]["startColumn"].number, 12U);
    EXPECT_EQ(image["region"]["endColumn"].number, 13U);
}

// Letters, digits and '/', '-', '.', '_', '~' stay, and the other bytes here become '%' and two
// upper-case hex digits. It goes byte by byte, so a two-byte letter gives two escapes and bytes
// that are no UTF-8 still have a form. '%' is escaped too, or a name holding "%20" would read as
// one with a space.
TEST(SarifLog, WritesNamesAsEscapedRelativeUris) {
    const struct {
        std::string name;
        std::string uri;
    } cases[] = {
        {"stim/run-1_a.b~.stm", "stim/run-1_a.b~.stm"},
        {"my stim #2%.stm", "my%20stim%20%232%25.stm"},
        {"caf\xC3\xA9.stm", "caf%C3%A9.stm"},
        {"\xFF\n.stm", "%FF%0A.stm"},
        // A colon would read as a scheme, a backslash is a byte of the name.
        {"c:x\\y.stm", "c%3Ax%5Cy.stm"},
        {"<stdin>", "%3Cstdin%3E"},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(sarif::file_uri(given.name), given.uri);
    }
}

// Both columns count from 1. In "w\xC3\xA9 x" the 'x' is byte 5, but the two bytes before the
// space are one code point, so its column is 4. With only "\xC3\xA9" kept, those two bytes take
// column 1, byte 3 is column 2, and byte 10 is column 9.
TEST(SarifLog, CountsColumnsInCodePoints) {
    const struct {
        std::string kept;
        std::uint64_t byte_column;
        std::uint64_t column;
    } cases[] = {
        {"wal 1e3", 5, 5},
        // A two-byte and a four-byte sequence before the column.
        {"w\xC3\xA9 x", 5, 4},
        {"\xF0\x9F\x98\x80 x", 6, 3},
        // Each byte that is no UTF-8 reads as one replacement character.
        {"\xFF\xFE x", 4, 4},
        {"\xC3 x", 3, 3},
        // Past the bytes kept, one column a byte.
        {"\xC3\xA9", 10, 9},
        {"", 7, 7},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(sarif::code_point_column(given.kept, given.byte_column), given.column) << given.byte_column;
    }
}

}  // namespace
}  // namespace memscribe
