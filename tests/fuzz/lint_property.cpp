/*
 * Holds the lint's reading of a single line against the converter's command and against the lint's
 * own full set of checks. Both functions report a breach by returning false and leave it to the
 * caller to act on it.
 */
#include "lint_property.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "lint/finding.hpp"
#include "lint/line_findings.hpp"
#include "lint/script_checker.hpp"

namespace memscribe::fuzzing {

bool lint_reads_line_as(std::string_view line, std::size_t cut, const StimulusCommand& command) {
    // Each chunk gets a line feed of its own, which the end pointer given to scan points at. With
    // "ral 16" cut at 5 the chunks are "ral 1" and "6", and the argument must still come out as
    // 16.
    const std::string first = std::string(line.substr(0, cut)) + '\n';
    const std::string second = std::string(line.substr(std::min(cut, line.size()))) + '\n';
    lint::ScriptChecker checker(lint::CodeSet::all());
    // As the read loop hands over a line longer than its buffer: the first
    // part is dropped from the buffer before the rest is read.
    checker.scan(first.data(), first.data() + first.size() - 1);
    // The part is handed over without the added line feed, which is not a byte of the line and
    // would shift the columns after it.
    checker.take_part(std::string_view(first).substr(0, first.size() - 1));
    checker.scan(second.data(), second.data() + second.size() - 1);
    std::vector<lint::Finding> findings;
    checker.end_line(std::string_view(second).substr(0, second.size() - 1), findings);

    const CompactCommand linted = checker.line_command();
    if (linted.opcode != command.opcode || linted.argument_count != command.arguments.size()) {
        return false;
    }
    // Only the first `arguments_read` values are kept to compare; the total was compared above.
    for (std::size_t index = 0; index < std::min(command.arguments.size(), arguments_read); ++index) {
        if (linted.leading_arguments[index] != command.arguments[index]) {
            return false;
        }
    }
    for (const lint::Finding& finding : findings) {
        // Columns count from 1 and end_column is inclusive: in "ral 16" the argument spans 5 to 6.
        // An empty line can therefore have no finding at all.
        if (finding.line != 1 || finding.column < 1 || finding.end_column < finding.column ||
            finding.end_column > line.size() || finding.message.empty()) {
            return false;
        }
    }
    return true;
}

bool plain_line_gives_no_finding(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    LineScanner scanner;
    lint::LineFindings line_findings;
    scanner.scan(text.data(), text.data() + line.size(), line_findings);
    scanner.finish(line_findings);
    line_findings.end_bytes(line);
    // A line not taken for plain passes unchecked, since only a wrong "plain" could hide a
    // finding.
    if (!line_findings.is_plain()) {
        return true;
    }
    std::vector<lint::Finding> findings;
    line_findings.collect(1, findings);
    return findings.empty();
}

}  // namespace memscribe::fuzzing
