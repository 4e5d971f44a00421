#include "lint/lint_script.hpp"

#include <vector>

#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/input_file.hpp"
#include "io/line_reader.hpp"
#include "lint/checked_lines.hpp"
#include "lint/script_checker.hpp"
#include "memscribe/image/image_name.hpp"

namespace memscribe::lint {

bool add_name_findings(const std::string& name, CodeSet enabled, std::string_view shared_with,
                       std::vector<Finding>& findings) {
    const bool image_is_script = host::same_file(name, derive_output_name(name));
    add_image_name_findings(name, image_is_script, shared_with, enabled, findings);
    return image_is_script;
}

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

}  // namespace memscribe::lint
