/*
 * Runs the lint's option parser on short argument lists and checks what it gives back. Accepted
 * command lines are judged by single fields of the parsed options, refused ones by the full text
 * of the error. Both tests go through one helper that supplies the program name, so the lists hold
 * just what a user types after it.
 */
#include "lint/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace memscribe::lint {
namespace {

ParsedOptions parse(std::vector<const char*> arguments) {
    // The parser takes an argument count and array as main does, with the program name first. The
    // list is the helper's own copy, and the count is read after the insertion, so {"x"} is passed
    // as two arguments.
    arguments.insert(arguments.begin(), "memscribe-lint");
    return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, ReadFormatsCodesAndScriptsInAnyOrder) {
    // A later option overrides an earlier one: octal is enabled, then disabled, and ends up off. A
    // value may follow "=" or be the next argument, "-" is a script, and after "--" even "--b" is
    // one.
    const ParsedOptions parsed = parse(
        {"a.stm", "--format=json", "-", "--enable=octal", "--disable", "octal,stray-byte", "--", "--b"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.format, DiagnosticFormat::json);
    EXPECT_EQ(parsed.options.scripts, (std::vector<std::string>{"a.stm", "-", "--b"}));
    EXPECT_FALSE(parsed.options.enabled.contains(Code::octal));
    EXPECT_FALSE(parsed.options.enabled.contains(Code::stray_byte));
    // Codes that no option names keep their default state.
    EXPECT_TRUE(parsed.options.enabled.contains(Code::unknown_command));

    EXPECT_EQ(parse({"--format", "gcc", "x"}).options.format, DiagnosticFormat::gcc);
    EXPECT_EQ(parse({"x"}).options.format, DiagnosticFormat::text);
    EXPECT_EQ(parse({"--format=github", "x"}).options.format, DiagnosticFormat::github);
    EXPECT_TRUE(parse({"--enable=all", "x"}).options.enabled.contains(Code::octal));
    // Walking the whole code table means that a code added to it later is checked here too.
    const CodeSet none_enabled = parse({"--disable=all", "x"}).options.enabled;
    for (const CodeRow<Code>& row : code_table) {
        EXPECT_FALSE(none_enabled.contains(row.code)) << row.name;
    }
    EXPECT_EQ(parse({"x"}).options.fail_on, Severity::note);
    EXPECT_EQ(parse({"--fail-on=error", "x"}).options.fail_on, Severity::error);
    EXPECT_EQ(parse({"--fail-on", "warning", "x"}).options.fail_on, Severity::warning);
    // From here to --version no script is given, and just the field is checked, not the error.
    EXPECT_EQ(parse({"--explain=octal"}).options.explain, Code::octal);
    EXPECT_TRUE(parse({"--list-codes"}).options.list_codes);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_EQ(parse({"--format=sarif", "x"}).options.format, DiagnosticFormat::sarif);
    EXPECT_TRUE(parse({"--fix", "--format=sarif", "x"}).options.fix);
    EXPECT_TRUE(parse({"x", "--diff", "--format=gcc"}).options.diff);
    EXPECT_FALSE(parse({"x"}).options.fix || parse({"x"}).options.diff);
}

TEST(Options, SayWhatIsWrong) {
    // Messages are compared whole, so a change of wording in the parser must be made here too. An
    // empty value counts as a name: "--disable=" complains of code ''. Options that exclude each
    // other are refused in either order, also with a script between them.
    const struct {
        std::vector<const char*> arguments;
        std::string error;
    } cases[] = {
        {{}, "no script given"},
        {{"--format=xml", "x"}, "unknown format 'xml' (use text, gcc, json, github or sarif)"},
        {{"--enable=octal,nope", "x"}, "unknown code 'nope' in --enable"},
        {{"--disable=", "x"}, "unknown code '' in --disable"},
        {{"x", "--format"}, "option --format needs a value"},
        {{"--fail-on=warnings", "x"},
         "unknown severity 'warnings' in --fail-on (use error, warning or note)"},
        {{"--explain=octl"}, "unknown code 'octl' in --explain"},
        {{"--list-codes", "--explain=octal"}, "--list-codes and --explain cannot be given together"},
        {{"--explain=octal", "x", "--list-codes"}, "--list-codes and --explain cannot be given together"},
        {{"-q", "x"}, "unknown option '-q'"},
        {{"--formats=gcc", "x"}, "unknown option '--formats=gcc'"},
        {{"--fix=all", "x"}, "unknown option '--fix=all'"},
        {{"--fix", "--diff", "x"}, "--fix and --diff cannot be given together"},
        // The diff is standard output: no other document can share it.
        {{"--diff", "--format=json", "x"},
         "--diff takes --format=text or --format=gcc: the diff fills standard output, and the findings go "
         "to standard error"},
        {{"--diff", "--format=sarif", "x"},
         "--diff takes --format=text or --format=gcc: the diff fills standard output, and the findings go "
         "to standard error"},
        {{"--format=github", "--diff", "x"},
         "--diff takes --format=text or --format=gcc: the diff fills standard output, and the findings go "
         "to standard error"},
        {{"--fix", "a.stm", "-"},
         "--fix cannot take standard input: it writes the fixed script over the script's file, which "
         "standard input does not have"},
        {{"--diff", "-"},
         "--diff cannot take standard input: the diff names the script's file, which standard input does "
         "not have"},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(parse(given.arguments).error, given.error);
    }
}

}  // namespace
}  // namespace memscribe::lint
