#include "lint/lint_script.hpp"

#include <vector>

#include "app/command_line.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/input_file.hpp"
#include "lint/script_checker.hpp"

namespace memscribe::lint {

namespace {

void report_all(Report& report, const std::string& file, std::vector<Finding>& findings,
                std::string_view line_kept) {
    for (const Finding& finding : findings) {
        report.add(file, finding, line_kept);
    }
    findings.clear();
}

// The read loop: each line is scanned in the pass that finds its end. A line
// longer than the reader's buffer is scanned in parts as it is read; the
// checker keeps what it needs of the parts that leave the buffer.
std::optional<ScriptFailure> check_lines(BlockReader& script, ScriptChecker& checker, Report& report,
                                         const std::string& file) {
    std::vector<Finding> findings;
    const char* line = script.begin();
    const char* scan_from = line;
    for (;;) {
        const char* stop = checker.scan(scan_from, script.end());
        if (stop == script.end()) {
            const BlockReader::Refill refill = script.refill_keeping_line(line);
            line = script.begin();
            scan_from = refill.unscanned;
            if (refill.fill == BlockReader::Fill::failed) {
                return ScriptFailure::cannot_read;
            }
            if (refill.fill == BlockReader::Fill::more) {
                continue;
            }
            // A last line without a line feed is a line all the same.
            if (checker.line_is_open()) {
                checker.end_line(findings);
                report_all(report, file, findings, checker.line_kept());
            }
            break;
        }
        checker.end_line(findings);
        report_all(report, file, findings, checker.line_kept());
        line = scan_from = stop + 1;
    }
    checker.end_script(findings);
    report_all(report, file, findings, {});
    return std::nullopt;
}

}  // namespace

std::optional<ScriptFailure> lint_script(const std::string& name, CodeSet enabled, Report& report) {
    const InputFile script(name);
    const std::string file(script.display_name());
    if (!script.is_open()) {
        return ScriptFailure::cannot_open;
    }
    if (!script.is_standard_input()) {
        std::vector<Finding> findings;
        add_image_name_findings(name, host::same_file(name, derive_output_name(name)), enabled, findings);
        report_all(report, file, findings, {});
    }
    BlockReader reader(script.descriptor());
    ScriptChecker checker(enabled);
    return check_lines(reader, checker, report, file);
}

}  // namespace memscribe::lint
