/*
 * Looks up each finding's severity and name in the code table, counts those that reach the failing
 * threshold, and hands every finding on to the shared diagnostics writer.
 */
#include "lint/report.hpp"

#include "io/program_version.hpp"
#include "lint/usage_text.hpp"

namespace memscribe::lint {

Report::Report(DiagnosticFormat format, BufferedOutput& output, Severity fail_on)
    : diagnostics_(usage_text::program, format, output,
                   SarifTool{MEMSCRIBE_VERSION, usage_text::manual_uri, sarif_rules(code_table)}),
      fail_on_(fail_on) {}

void Report::add(std::string_view file, const Finding& finding, std::string_view line_kept) {
    const LintCodeRow& row = row_of(code_table, finding.code);
    // Severities run from the worst.
    if (row.severity <= fail_on_) {
        // With a threshold of warning, an error or a warning counts and a note does not; the note
        // is still written below.
        ++failing_count_;
    }
    diagnostics_.add(Diagnostic{file, finding.line, finding.column, finding.end_column, row.severity,
                                row.name, finding.message, finding.suggestion, finding.whole_script},
                     finding.whole_script ? std::string_view() : line_kept);
}

}  // namespace memscribe::lint
