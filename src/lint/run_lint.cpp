#include "lint/run_lint.hpp"

#include <string>
#include <string_view>

#include "host/host.hpp"
#include "io/buffered_output.hpp"
#include "io/input_file.hpp"
#include "lint/lint_script.hpp"
#include "lint/options.hpp"
#include "lint/report.hpp"
#include "lint/usage_text.hpp"

namespace memscribe::lint {

namespace {

constexpr int status_clean = 0;
constexpr int status_findings = 1;
constexpr int status_trouble = 2;

// Writes a message to standard error as "memscribe-lint: message".
void write_error(std::string_view message) {
    const std::string line = std::string(usage_text::program) + ": " + std::string(message) + "\n";
    // Nothing is left to tell the user that standard error failed.
    static_cast<void>(host::write_all(host::standard_error, line));
}

std::string failure_message(ScriptFailure failure, const std::string& name) {
    const std::string file = "'" + InputFile::display_name_of(name) + "'";
    switch (failure) {
        case ScriptFailure::cannot_open:
            return "cannot open " + file;
        case ScriptFailure::cannot_read:
            return "cannot read " + file;
    }
    return "cannot check " + file;
}

int write_text(std::string_view text) {
    BufferedOutput output(host::standard_output);
    output.write(text);
    if (!output.flush()) {
        write_error("cannot write standard output");
        return status_trouble;
    }
    return status_clean;
}

}  // namespace

int run_lint(int argc, const char* const argv[]) {
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.error.empty()) {
        write_error(parsed.error + "; try 'memscribe-lint --help'");
        return status_trouble;
    }
    const Options& options = parsed.options;
    if (options.help) {
        return write_text(usage_text::help);
    }
    if (options.version) {
        return write_text(std::string(usage_text::program) + " " MEMSCRIBE_VERSION "\n");
    }

    BufferedOutput output(host::standard_output);
    Report report(options.format, output);
    bool any_failure = false;
    for (const std::string& script : options.scripts) {
        if (const std::optional<ScriptFailure> failure = lint_script(script, options.enabled, report)) {
            // What came before the failure goes out before its message.
            output.flush();
            write_error(failure_message(*failure, script));
            any_failure = true;
        }
    }
    report.finish();
    if (!output.flush()) {
        write_error("cannot write standard output");
        return status_trouble;
    }
    return any_failure ? status_trouble : report.count() > 0 ? status_findings : status_clean;
}

}  // namespace memscribe::lint
