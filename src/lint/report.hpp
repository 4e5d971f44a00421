#pragma once

#include <string_view>

#include "io/buffered_output.hpp"
#include "io/diagnostic_report.hpp"
#include "lint/finding.hpp"

namespace memscribe::lint {

// Writes findings as they come, in one of the output forms, through the
// diagnostics report that memscribe-dump shares.
class Report {
public:
    // A finding of `fail_on` or worse counts as failing.
    Report(DiagnosticFormat format, BufferedOutput& output, Severity fail_on = Severity::note);

    // A finding in `file` (as named on the command line, or "<stdin>");
    // `line_kept` is its line's first bytes, shown under it in the text form.
    void add(std::string_view file, const Finding& finding, std::string_view line_kept);

    // Completes the document, which the JSON form needs.
    void finish() { diagnostics_.finish(); }

    std::uint64_t count() const { return diagnostics_.count(); }
    bool output_lost() const { return diagnostics_.output_lost(); }
    std::uint64_t failing_count() const { return failing_count_; }

private:
    DiagnosticReport diagnostics_;
    Severity fail_on_;
    std::uint64_t failing_count_ = 0;
};

}  // namespace memscribe::lint
