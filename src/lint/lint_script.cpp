#include "lint/lint_script.hpp"

#include <vector>

#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/input_file.hpp"
#include "io/line_reader.hpp"
#include "lint/script_checker.hpp"
#include "memscribe/image/image_name.hpp"

namespace memscribe::lint {

namespace {

void report_all(Report& report, const std::string& file, std::vector<Finding>& findings,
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
                       std::vector<Finding>& findings) {
    const bool image_is_script = host::same_file(name, derive_output_name(name));
    add_image_name_findings(name, image_is_script, shared_with, enabled, findings);
    return image_is_script;
}

}  // namespace

std::optional<ScriptFailure> lint_script(const std::string& name, CodeSet enabled, Report& report,
                                         std::string_view shared_with) {
    // Asked before the script is opened, as the converter asks: it refuses a
    // script that is its own image, which the lint then does not read either,
    // since opening one that is a pipe waits for a writer that never comes.
    std::vector<Finding> name_findings;
    if (!InputFile::names_standard_input(name) &&
        add_name_findings(name, enabled, shared_with, name_findings)) {
        report_all(report, InputFile::display_name_of(name), name_findings, {});
        return std::nullopt;
    }
    const InputFile script(name);
    const std::string file(script.display_name());
    if (!script.is_open()) {
        return ScriptFailure{ScriptFailure::Kind::cannot_open, script.failure_reason()};
    }
    report_all(report, file, name_findings, {});
    BlockReader reader(script.descriptor());
    CheckedLines lines(enabled, report, file);
    const LinesRead read = read_lines(reader, lines);
    if (read == LinesRead::read_failed) {
        return ScriptFailure{ScriptFailure::Kind::cannot_read, reader.failure_reason()};
    }
    if (read == LinesRead::all) {
        lines.end_script();
    }
    return std::nullopt;
}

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
    if (read_lines_in(std::string_view(scanned.data(), text.size()), lines) == LinesRead::all) {
        lines.end_script();
    }
}

}  // namespace memscribe::lint
