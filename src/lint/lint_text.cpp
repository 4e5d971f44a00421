/*
 * Lints a script's text held in memory: findings about its name are reported first, and a script
 * that is its own image ends there, with no line read.
 */
#include "lint/lint_script.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "io/line_reader.hpp"
#include "lint/checked_lines.hpp"

namespace memscribe::lint {

void lint_text(const std::string& name, const std::string& text, CodeSet enabled, Report& report,
               std::string_view shared_with) {
    std::vector<Finding> name_findings;
    const bool image_is_script = add_name_findings(name, enabled, shared_with, name_findings);
    report_all(report, name, name_findings, {});
    if (image_is_script) {
        return;
    }
    CheckedLines lines(enabled, report, name);
    // The line feed behind the text is where a scan stops.
    const std::string scanned = text + '\n';
    // The view leaves out the added line feed, so the reader gets the lines of `text` alone.
    if (read_lines_in(std::string_view(scanned.data(), text.size()), lines) == LinesRead::all) {
        lines.end_script();
    }
}

}  // namespace memscribe::lint
