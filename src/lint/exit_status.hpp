#pragma once

#include "io/buffered_output.hpp"
#include "io/program_messages.hpp"
#include "lint/report.hpp"

namespace memscribe::lint {

// What memscribe-lint exits with.
inline constexpr int status_clean = 0;
inline constexpr int status_findings = 1;
inline constexpr int status_trouble = 2;

// Completes the report and the output the findings went to, and gives the
// run's status: trouble when a script could not be read or written
// (`any_failure`) or the output was lost, else whether a finding fails.
inline int finished_run_status(Report& report, BufferedOutput& output, bool any_failure,
                               const ProgramMessages& messages) {
    report.finish();
    output.flush();
    if (messages.output_lost(output)) {
        return status_trouble;
    }
    return any_failure ? status_trouble : report.failing_count() > 0 ? status_findings : status_clean;
}

}  // namespace memscribe::lint
