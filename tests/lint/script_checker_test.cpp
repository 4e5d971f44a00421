// What holds across the lines of a script: suppression comments, the codes
// enabled, and the findings about the script as a whole and its image name.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "lint/script_checker.hpp"
#include "memscribe/script/lint_suppression.hpp"

namespace memscribe::lint {
namespace {

using testing::check_script;

// A finding cut down to its code and line. Columns, messages and suggestions are left out, so a
// change in those does not disturb the tests that compare places.
struct Place {
    Code code;
    std::uint64_t line;

    // Needed to compare whole vectors of places with EXPECT_EQ.
    bool operator==(const Place& other) const { return code == other.code && line == other.line; }
};

// Keeps the order of the findings, so each comparison also fixes the order in which the lint
// reports them: by line in these tests, and within one line as the expected list has it.
std::vector<Place> places(const std::vector<Finding>& findings) {
    std::vector<Place> found;
    found.reserve(findings.size());
    for (const Finding& finding : findings) {
        found.push_back(Place{finding.code, finding.line});
    }
    return found;
}

void PrintTo(const Place& place, std::ostream* out) {
    *out << code_name(place.code) << " on line " << place.line;
}

// memscribe-dump writes this comment behind a `wal` of an all-zero data word,
// from the core's spelling, without the lint's code.
TEST(Suppression, TheCommentThatScriptsWrittenFromImagesCarrySilencesTheZeroDataWord) {
    // Ties the core's spelling to the lint's table: if the code is renamed on one side alone, this
    // fails.
    EXPECT_EQ(code_from_name(lint_suppression::zero_data_word), Code::zero_data_word);
    // Built from the core's constants rather than typed out, so that the lint is tested against
    // the very text those constants spell.
    const std::string comment = "# " + std::string(lint_suppression::directive) + " " +
                                std::string(lint_suppression::disable) +
                                std::string(lint_suppression::zero_data_word);
    // The same line without the comment must give the finding; otherwise the empty result below
    // would prove nothing about the suppression.
    EXPECT_EQ(places(check_script("wal 0x10 0x0 0x00\n", CodeSet::defaults()).findings),
              (std::vector<Place>{{Code::zero_data_word, 1}}));
    EXPECT_EQ(places(check_script("wal 0x10 0x0 0x00  " + comment + "\n", CodeSet::defaults()).findings),
              std::vector<Place>{});
}

// The finding about a script without a command is told on line 1, and a
// comment there silences it, as a script written from an image of the end
// word alone says.
TEST(Suppression, OfTheScriptWithoutACommandIsACommentOnItsFirstLine) {
    const struct {
        std::string script;
        std::vector<Place> expected;
    } cases[] = {
        {"", {{Code::no_command, 1}}},
        {"# memscribe-lint: disable=no-command\n", {}},
        {"# memscribe-lint: disable=no-command\nnop 1\n", {{Code::unknown_command, 2}}},
        {"\n# memscribe-lint: disable=no-command\n", {{Code::no_command, 1}}},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(places(check_script(given.script, CodeSet::defaults()).findings), given.expected)
            << given.script;
    }
}

// A comment behind a command covers its own line alone; a comment on a line of its own covers the
// next line and no more, so a second "ral junk" or one after a blank line is reported. An unknown
// name in the list is itself reported, while the other names still take effect. "enable=" silences
// nothing, and a directive without its colon is reported as malformed.
TEST(Suppression, SilencesTheNamedCodesOnItsLineAndAfterACommentOnlyLineOnTheNext) {
    const struct {
        std::string script;
        std::vector<Place> expected;
    } cases[] = {
        {"Wal 1 # memscribe-lint: disable=unknown-command\n", {}},
        {"Wal 1 ; memscribe-lint:disable=unknown-command\n", {}},
        {"Wal 1 # why it is so; memscribe-lint: disable=unknown-command\n", {}},
        {"Wal junk # memscribe-lint: disable=not-a-number\n", {{Code::unknown_command, 1}}},
        {"ral junk 2 # memscribe-lint: disable=not-a-number,surplus-argument\n", {}},
        {"ral junk 2 # memscribe-lint: disable=all\n", {}},
        {"ral junk 2 # memscribe-lint: disable=no-such-code,surplus-argument\n",
         {{Code::not_a_number, 1}, {Code::unknown_code, 1}}},
        {"ral junk # memscribe-lint: enable=not-a-number\n", {{Code::not_a_number, 1}}},
        {"ral junk # memscribe-lint disable=not-a-number\n",
         {{Code::not_a_number, 1}, {Code::malformed_suppression, 1}}},
        {"# memscribe-lint: disable=not-a-number\nral junk\nral junk\n", {{Code::not_a_number, 3}}},
        {"# memscribe-lint: disable=not-a-number\n\nral junk\n", {{Code::not_a_number, 3}}},
        {"ral 1 # memscribe-lint: disable=not-a-number\nral junk\n", {{Code::not_a_number, 2}}},
    };
    for (const auto& given : cases) {
        CodeSet enabled = CodeSet::defaults();
        enabled.remove(*codes_from_list("no-command"));
        EXPECT_EQ(places(check_script(given.script, enabled).findings), given.expected) << given.script;
    }
}

TEST(EnabledCodes, AreTheOnlyOnesReported) {
    const std::string script = "Wal 1\nral junk\nslp 010\n";
    // Called without a set, the helper uses the defaults, which include all three codes.
    EXPECT_EQ(places(check_script(script).findings),
              (std::vector<Place>{{Code::unknown_command, 1}, {Code::not_a_number, 2}, {Code::octal, 3}}));
    CodeSet enabled = CodeSet::defaults();
    enabled.remove(*codes_from_list("unknown-command,octal"));
    EXPECT_EQ(places(check_script(script, enabled).findings), (std::vector<Place>{{Code::not_a_number, 2}}));
    // Adding octal brings back its finding alone; unknown-command stays off.
    enabled.add(Code::octal);
    EXPECT_EQ(places(check_script(script, enabled).findings),
              (std::vector<Place>{{Code::not_a_number, 2}, {Code::octal, 3}}));
}

// With no-command as the sole enabled code, the misspelt commands of the last script cannot add
// findings of their own, so the count of one holds for it too. Words that are not commands, "WAL"
// among them, do not count as a command.
TEST(WholeScript, WithoutACommandGivesNoCommandOnce) {
    for (const std::string script : {"", "\n", "; notes\n\n", "WAL 1\nfoo\n"}) {
        const std::vector<Finding> findings = check_script(script, *codes_from_list("no-command")).findings;
        // An assertion that ends the test, since the next lines index the first finding.
        ASSERT_EQ(findings.size(), 1U) << script;
        EXPECT_EQ(findings[0].code, Code::no_command);
        EXPECT_TRUE(findings[0].whole_script);
    }
    // A bare "wfi" is enough to count as a command, and gives no finding under the default codes.
    EXPECT_TRUE(check_script("; notes\nwfi\n").findings.empty());
}

// The image name is the script's name cut at its last '.', with ".mem" put on. This goes wrong
// when that '.' lies before the last folder separator: "./stim" is cut at its first character,
// "..\\scripts\\run1" at its second. A backslash counts as a separator too. "dir/stim" has no '.'
// to cut at, and in "a.b/c.stm" the last one is in the file name, so neither is reported.
TEST(ImageName, IsReportedWhenItLandsElsewhereOrIsTheScript) {
    const struct {
        std::string script;
        bool image_is_script;
        std::vector<Code> expected;
        // Empty where the wording is not checked, also for rows that do expect a finding.
        std::string message;
    } cases[] = {
        {"stimuli.stm", false, {}, ""},
        {"dir/stim", false, {}, ""},
        {"a.b/c.stm", false, {}, ""},
        {"old.dir/stim",
         false,
         {Code::image_elsewhere},
         "image elsewhere: the image would be 'old.mem', as the name is cut at its last '.', which is in a "
         "folder name; give the script an extension"},
        {"./stim", false, {Code::image_elsewhere}, ""},
        {"..\\scripts\\run1", false, {Code::image_elsewhere}, ""},
        {"run.mem",
         true,
         {Code::image_is_script},
         "image is script: the image 'run.mem' would be the script itself, which the converter refuses"},
    };
    for (const auto& given : cases) {
        std::vector<Finding> findings;
        // Whether the image is the script is passed in, not found out here, so no file is needed.
        // The empty third argument says that no other script shares the image.
        add_image_name_findings(given.script, given.image_is_script, {}, CodeSet::defaults(), findings);
        std::vector<Code> codes;
        for (const Finding& finding : findings) {
            codes.push_back(finding.code);
            EXPECT_TRUE(finding.whole_script);
        }
        EXPECT_EQ(codes, given.expected) << given.script;
        if (!given.message.empty()) {
            ASSERT_EQ(findings.size(), 1U);
            EXPECT_EQ(findings[0].message, given.message);
        }
    }
    std::vector<Finding> findings;
    // The name that gave a finding above gives none once its code is not enabled.
    add_image_name_findings("old.dir/stim", false, {}, *codes_from_list("no-command"), findings);
    EXPECT_TRUE(findings.empty());
}

// Scripts of one run that give one image: by their derived names, or by
// the host where both images exist, as one file under names of any spelling.
TEST(SharedImage, PairsTheScriptsWhoseImagesAreOne) {
    // "a.stm" and "a.txt" both derive "a.mem", and "x.y/z" is cut to "x.mem" like "x.stm"; the
    // host knows neither image, so the names alone pair them. "b.stm" named twice is one script
    // and no pair, nor are the two "-". "f.stm" and "f-again.stm" share an image but are
    // themselves one file, so they are not paired either.
    const std::vector<std::string> scripts = {"a.stm", "b.stm", "a.txt",    "x.y/z",   "x.stm",
                                              "-",     "-",     "b.stm",    "./c.stm", "c.txt",
                                              "d.stm", "e.stm", "link.stm", "f.stm",   "f-again.stm"};
    // The files the host knows: "./c.mem" and "c.mem" are one, "link.mem" is
    // a link to "e.mem", and "f-again.stm" to "f.stm", whose images are links
    // too. "d.mem" exists alone.
    const std::map<std::string, host::FileIdentity> files = {
        {"./c.mem", {1, 1}},     {"c.mem", {1, 1}}, {"e.mem", {1, 2}},       {"link.mem", {1, 2}},
        {"d.mem", {1, 3}},       {"f.stm", {1, 4}}, {"f-again.stm", {1, 4}}, {"f.mem", {1, 5}},
        {"f-again.mem", {1, 5}}, {"e.stm", {1, 6}}, {"link.stm", {1, 7}}};
    // Stands in for the host's file lookup. A name not in the map gives no identity, like a file
    // that does not exist.
    const auto identity_of = [&](const std::string& name) -> std::optional<host::FileIdentity> {
        const auto file = files.find(name);
        return file == files.end() ? std::nullopt : std::optional<host::FileIdentity>(file->second);
    };
    // The result runs parallel to the scripts: each entry names the other script with the same
    // image, or is empty. Pairs name each other, as "e.stm" and "link.stm" do, whose images are
    // both {1, 2}.
    const std::vector<std::string> sharing = scripts_sharing_images(scripts, identity_of);
    const std::vector<std::string> expected = {"a.txt", "",        "a.stm", "x.stm",    "x.y/z", "", "", "",
                                               "c.txt", "./c.stm", "",      "link.stm", "e.stm", "", ""};
    EXPECT_EQ(sharing, expected);

    std::vector<Finding> findings;
    // The third argument is an entry as the pairing gives it: the script that "a.stm" shares its
    // image with.
    add_image_name_findings("a.stm", false, "a.txt", CodeSet::defaults(), findings);
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings[0].code, Code::shared_image);
    EXPECT_TRUE(findings[0].whole_script);
    EXPECT_EQ(
        findings[0].message,
        "shared image: the image 'a.mem' is also the image of 'a.txt', named in the same run; the later "
        "conversion overwrites the earlier one's image");
    // Emptied first, so that the check sees just what the next call adds.
    findings.clear();
    add_image_name_findings("a.stm", false, "a.txt", *codes_from_list("no-command"), findings);
    EXPECT_TRUE(findings.empty());
}

}  // namespace
}  // namespace memscribe::lint
