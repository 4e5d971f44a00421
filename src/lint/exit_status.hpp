#pragma once

#include "io/buffered_output.hpp"
#include "io/program_messages.hpp"
#include "lint/report.hpp"

namespace memscribe::lint {

// What memscribe-lint exits with.
inline constexpr int status_clean = 0;
inline constexpr int status_findings = 1;
inline constexpr int status_trouble = 2;

// Completes the report, its output `findings` and standard output `output`
// (the same with every form but --diff's), and gives the run's status:
// trouble when a script could not be read or written (`any_failure`) or an
// output was lost, else whether a finding fails. Lost standard output is
// said once; a failing standard error can only be told by the status.
inline int finished_run_status(Report& report, BufferedOutput& output, BufferedOutput& findings,
                               bool any_failure, const ProgramMessages& messages) {
    report.finish();
    findings.flush();
    output.flush();
    if (messages.output_lost(output) || findings.failed()) {
        return status_trouble;
    }
    return any_failure ? status_trouble : report.failing_count() > 0 ? status_findings : status_clean;
}

}  // namespace memscribe::lint
