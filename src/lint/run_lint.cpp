/*
 * Turns a command line into one run and its exit status. Help, the code list, an explanation and
 * the version each print one text and end the run before a script is opened. Otherwise the shared
 * images are worked out first, and the scripts go either to run_fix or one by one through
 * lint_script into a single Report.
 */
#include "lint/run_lint.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "host/host.hpp"
#include "io/buffered_output.hpp"
#include "io/input_file.hpp"
#include "io/program_messages.hpp"
#include "io/program_version.hpp"
#include "lint/exit_status.hpp"
#include "lint/lint_script.hpp"
#include "lint/options.hpp"
#include "lint/report.hpp"
#include "lint/run_fix.hpp"
#include "lint/script_checker.hpp"
#include "lint/usage_text.hpp"

namespace memscribe::lint {

namespace {

int write_text(std::string_view text, const ProgramMessages& messages) {
    BufferedOutput output(host::standard_output);
    output.write(text);
    output.flush();
    return messages.output_lost(output) ? status_trouble : status_clean;
}

}  // namespace

int run_lint(int argc, const char* const argv[], const host::ClosedStandards& closed) {
    const ProgramMessages messages(usage_text::program);
    // Checked before the options are read, so even --help or a wrong option ends here when the
    // output is closed.
    if (messages.output_closed(closed)) {
        return status_trouble;
    }
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.error.empty()) {
        messages.usage_error(parsed.error);
        return status_trouble;
    }
    const Options& options = parsed.options;
    // The order of these tests matters: parse_options skips its conflict checks once it sees
    // --help or --version, so --help wins over the others, while --version gives way to
    // --list-codes and --explain.
    if (options.help) {
        return write_text(usage_text::help(), messages);
    }
    if (options.list_codes) {
        return write_text(usage_text::code_list(), messages);
    }
    if (options.explain) {
        return write_text(usage_text::explanation(*options.explain), messages);
    }
    if (options.version) {
        return write_text(std::string(usage_text::program) + " " MEMSCRIBE_VERSION "\n", messages);
    }

    // Needs the whole list before the first script is checked, as a script may share its image
    // with a later one. The result runs parallel to options.scripts.
    const std::vector<std::string> sharing = scripts_sharing_images(
        options.scripts, [](const std::string& name) { return host::file_identity(name); });
    if (options.fix || options.diff) {
        return run_fix(options, sharing, messages);
    }
    BufferedOutput output(host::standard_output);
    Report report(options.format, output, options.fail_on);
    bool any_failure = false;
    for (std::size_t index = 0; index < options.scripts.size(); ++index) {
        const std::string& script = options.scripts[index];
        if (const std::optional<ScriptFailure> failure =
                lint_script(script, options.enabled, report, sharing[index])) {
            // What came before the failure goes out before its message.
            output.flush();
            const std::string name = InputFile::display_name_of(script);
            if (failure->kind == ScriptFailure::Kind::cannot_open) {
                messages.cannot_open(name, failure->reason);
            } else {
                messages.cannot_read(name, failure->reason);
            }
            // Remembered rather than returned, so that the remaining scripts are still checked.
            any_failure = true;
        }
        // A reader that has gone takes no more findings.
        if (output.failed()) {
            break;
        }
    }
    return finished_run_status(report, output, output, any_failure, messages);
}

}  // namespace memscribe::lint
