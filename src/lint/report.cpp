#include "lint/report.hpp"

#include "lint/usage_text.hpp"

namespace memscribe::lint {

Report::Report(DiagnosticFormat format, BufferedOutput& output)
    : diagnostics_(usage_text::program, format, output) {}

void Report::add(std::string_view file, const Finding& finding, std::string_view line_kept) {
    const CodeRow<Code>& row = row_of(code_table, finding.code);
    diagnostics_.add(Diagnostic{file, finding.line, finding.column, finding.end_column, row.severity,
                                row.name, finding.message, finding.suggestion},
                     finding.whole_script ? std::string_view() : line_kept);
}

}  // namespace memscribe::lint
