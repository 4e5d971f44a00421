/*
 * Builds the texts that the program shows about itself, as whole strings for the caller to write
 * out. The code table is the one source for what is said of the codes, so a changed row changes
 * the help, the list and the explanation together. Prose from the table is wrapped to a fixed
 * width, while its example scripts pass byte by byte through the visible form and stay unwrapped.
 * Nothing is kept between calls.
 */
#include "lint/usage_text.hpp"

#include <algorithm>
#include <cstddef>

#include "io/visible_bytes.hpp"
#include "lint/finding.hpp"

namespace memscribe::lint::usage_text {

std::string help() {
    // The literal behind the code list opens with its sentence at once, so the list has to end in
    // a line feed of its own.
    return "Usage: memscribe-lint [OPTIONS] SCRIPT...\n"
           "Reports where a stimulus script likely does not mean what it says, reading\n"
           "each script exactly as memscribe does. '-' reads standard input.\n"
           "\n"
           "Options:\n"
           "  --format=FORMAT     text (the default: each finding, its line and a caret),\n"
           "                      gcc (one line per finding), json, github (annotations\n"
           "                      for GitHub Actions) or sarif (one SARIF 2.1.0 log)\n"
           "  --enable=CODE,...   report these codes too ('all' for every code)\n"
           "  --disable=CODE,...  do not report these codes\n"
           "  --fail-on=SEVERITY  exit 1 only for a finding of this severity or worse:\n"
           "                      error, warning or note (the default: any finding)\n"
           "  --explain=CODE      show what a code means, with an example, and exit\n"
           "  --list-codes        show each code, whether it is on by default and its\n"
           "                      severity, and exit\n"
           "  --fix               write every suggestion into its script, then report\n"
           "                      what remains\n"
           "  --diff              show what --fix would change as a unified diff, with\n"
           "                      the words each changed line gives before and after, and\n"
           "                      change no file; the findings go to standard error\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n" +
           help_code_list(code_table) +
           "A comment holding 'memscribe-lint: disable=CODE[,CODE]' silences those codes\n"
           "on its line, and on a line of its own, on the next line too.\n"
           "\n"
           "Exit status: 0 no finding, 1 at least one finding (of the --fail-on severity\n"
           "or worse; with --fix or --diff, in the scripts as fixed), 2 a script could\n"
           "not be read or fixed, the output could not be written or the options are\n"
           "wrong.\n";
}

namespace {

constexpr std::size_t widest_line = 79;

// Text filled into lines of at most 79 columns, each ending in a line feed.
std::string filled(std::string_view text) {
    // Words are split at single blanks only. Two blanks in a row give an empty word, which keeps
    // both blanks within a line, and an empty text gives just a line feed.
    std::string lines;
    std::size_t line_begin = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // The 1 counts the blank before the word: after 70 bytes a word of 8 still fits (70 + 1 +
        // 8 = 79), one of 9 starts a new line. The first test keeps a word too long for any line
        // from leaving an empty line before it.
        if (lines.size() > line_begin && lines.size() - line_begin + 1 + word.size() > widest_line) {
            lines.push_back('\n');
            line_begin = lines.size();
        } else if (lines.size() > line_begin) {
            lines.push_back(' ');
        }
        lines.append(word);
        // The last word has no blank behind it, so the step is held to what is left; remove_prefix
        // must not go past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines + "\n";
}

std::string visible(std::string_view text) {
    std::string shown;
    for (const char byte : text) {
        append_visible(shown, byte);
    }
    return shown;
}

}  // namespace

std::string code_list() {
    std::string list;
    for (const LintCodeRow& row : code_table) {
        list.append(row.name)
            .append(row.on_by_default ? " on " : " off ")
            .append(severity_name(row.severity))
            .append("\n");
    }
    return list;
}

std::string explanation(Code code) {
    const LintCodeRow& row = row_of(code_table, code);
    // The choice of "on" or "off" needs its parentheses, since + binds tighter than ?:.
    std::string text = std::string(row.name) + " (" + std::string(severity_name(row.severity)) + ", " +
                       (row.on_by_default ? "on" : "off") + " by default)\n";
    std::string summary(row.summary);
    // This holds only for a summary that is not empty and starts with a lowercase ASCII letter:
    // 'o' is 111, less 97 plus 65 gives 79, 'O'.
    summary.front() = static_cast<char>(summary.front() - 'a' + 'A');
    text.append(filled(summary + ". " + std::string(row.explanation)));
    text.append("Example: ").append(visible(row.example)).append("\n");
    // The second blank after "Mended:" lines the two scripts up, so that they can be compared by
    // column.
    text.append("Mended:  ").append(visible(row.example_mended)).append("\n");
    return text;
}

}  // namespace memscribe::lint::usage_text
