#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "lint/report.hpp"
#include "lint/script_checker.hpp"

// How a script's lines reach the report, whether they are read from a file
// (lint_script.cpp) or held in memory (lint_text.cpp); the two stay apart so
// that the file's read loop, which every lint runs, is compiled alone.
namespace memscribe::lint {

inline void report_all(Report& report, const std::string& file, std::vector<Finding>& findings,
                       std::string_view line_kept) {
    for (const Finding& finding : findings) {
        report.add(file, finding, line_kept);
    }
    findings.clear();
}

// Checks each line in the pass that finds its end and reports its findings
// as it ends. The checker keeps what it needs of a long line's parts as it
// scans them.
class CheckedLines {
public:
    CheckedLines(CodeSet enabled, Report& report, const std::string& file)
        : checker_(enabled), report_(report), file_(file) {}

    const char* scan(const char* from, const char* end) { return checker_.scan(from, end); }
    void take_part(std::string_view part) { checker_.take_part(part); }
    // Stops once output is lost: a reader that has gone wants no more.
    bool end_line(std::string_view rest, bool /*line_feed*/) {
        checker_.end_line(rest, findings_);
        // Most lines have none: the report and the line are not looked up.
        if (!findings_.empty()) {
            report_all(report_, file_, findings_, checker_.line_kept());
        }
        return !report_.output_lost();
    }
    void end_script() {
        checker_.end_script(findings_);
        report_all(report_, file_, findings_, {});
    }

private:
    ScriptChecker checker_;
    Report& report_;
    const std::string& file_;
    std::vector<Finding> findings_;
};

// Adds the findings about the image name of the script `name`, and tells
// whether the image would be the script itself, which is then not read.
bool add_name_findings(const std::string& name, CodeSet enabled, std::string_view shared_with,
                       std::vector<Finding>& findings);

}  // namespace memscribe::lint
