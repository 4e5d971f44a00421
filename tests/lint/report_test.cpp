// The exit rule of --fail-on: a finding counts as failing when its code's
// severity is the one given or worse, so the default, note, counts them all.

#include "lint/report.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "support/captured_output.hpp"

namespace memscribe::lint {
namespace {

// How many findings of `script` a report that fails on `fail_on` counts as
// failing; each is written all the same.
std::uint64_t failing(const std::string& script, Severity fail_on) {
    const memscribe::testing::CapturedOutput captured;
    BufferedOutput output(captured.descriptor());
    Report report(DiagnosticFormat::gcc, output, fail_on);
    const std::vector<Finding> findings = testing::check_script(script).findings;
    for (const Finding& finding : findings) {
        report.add("run.stm", finding, "");
    }
    report.finish();
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(report.count(), findings.size()) << script;
    return report.failing_count();
}

TEST(FailOn, CountsTheFindingsOfItsSeverityOrWorse) {
    // One finding each: a zero data word, a surplus argument, a field overflow.
    const std::string note = "wal 1 0 0\n";
    const std::string warning = "ral 1 2\n";
    const std::string error = "wal 1 2 0x100\n";
    const struct {
        Severity fail_on;
        std::uint64_t note, warning, error, all;
    } cases[] = {
        {Severity::note, 1, 1, 1, 3},
        {Severity::warning, 0, 1, 1, 2},
        {Severity::error, 0, 0, 1, 1},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(std::string(severity_name(given.fail_on)));
        EXPECT_EQ(failing(note, given.fail_on), given.note);
        EXPECT_EQ(failing(warning, given.fail_on), given.warning);
        EXPECT_EQ(failing(error, given.fail_on), given.error);
        EXPECT_EQ(failing(note + warning + error, given.fail_on), given.all);
    }
}

}  // namespace
}  // namespace memscribe::lint
