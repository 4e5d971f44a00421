#include "lint/run_fix.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "host/host.hpp"
#include "io/buffered_output.hpp"
#include "lint/exit_status.hpp"
#include "lint/fix_diff.hpp"
#include "lint/lint_script.hpp"
#include "lint/report.hpp"
#include "lint/script_fix.hpp"
#include "memscribe/image/image_name.hpp"

namespace memscribe::lint {

namespace {

// A script's exact bytes, and what its host's text mode reads of them.
struct ScriptBytes {
    std::string bytes;
    std::size_t text_size = 0;

    std::string_view text() const { return std::string_view(bytes).substr(0, text_size); }
    // The script with its text replaced, and whatever followed it kept.
    std::string with_text(const std::string& text) const { return text + bytes.substr(text_size); }
};

// Reads the whole script, or says why it could not, as the lint does.
std::optional<ScriptBytes> read_script(const std::string& name, const ProgramMessages& messages) {
    const host::Descriptor file = host::open_bytes_for_reading(name);
    if (!file.is_open()) {
        messages.cannot_open(name, host::last_failure_reason());
        return std::nullopt;
    }
    ScriptBytes script;
    std::array<char, std::size_t{64} * 1024> chunk{};
    for (;;) {
        const std::ptrdiff_t count = host::read_some(file.get(), chunk.data(), chunk.size());
        if (count < 0) {
            messages.cannot_read(name, host::last_failure_reason());
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        script.bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    script.text_size = host::text_size(script.bytes);
    return script;
}

// Writes the fixed script over its file, where anything changed; false when
// it could not, which it has then said.
bool fix_in_place(const std::string& name, const ScriptBytes& script, CodeSet enabled,
                  const ProgramMessages& messages) {
    const std::string fixed = fixed_script(script.text(), enabled);
    if (fixed == script.text() || host::replace_file(name, script.with_text(fixed))) {
        return true;
    }
    messages.cannot_write(name, host::last_failure_reason());
    return false;
}

}  // namespace

int run_fix(const Options& options, const std::vector<std::string>& sharing,
            const ProgramMessages& messages) {
    BufferedOutput output(host::standard_output);
    // With --diff the diff is standard output, and the findings go beside it.
    BufferedOutput errors(host::standard_error);
    BufferedOutput& findings_output = options.diff ? errors : output;
    Report report(options.format, findings_output, options.fail_on);
    const DiffLineEnds line_ends =
        host::line_end_size > 1 ? DiffLineEnds::text_mode_adds_cr : DiffLineEnds::as_in_script;
    bool any_failure = false;
    for (std::size_t index = 0; index < options.scripts.size(); ++index) {
        const std::string& name = options.scripts[index];
        // A script that would be its own image is not read, as the lint
        // does not read it: it is told, and left alone.
        const bool image_is_script = host::same_file(name, derive_output_name(name));
        std::optional<ScriptBytes> script;
        if (!image_is_script) {
            script = read_script(name, messages);
            if (!script) {
                any_failure = true;
                continue;
            }
        }
        if (options.fix) {
            if (script && !fix_in_place(name, *script, options.enabled, messages)) {
                any_failure = true;
            }
            // What remains, as the lint reads the file now.
            if (const std::optional<ScriptFailure> failure =
                    lint_script(name, options.enabled, report, sharing[index])) {
                findings_output.flush();
                messages.cannot_read(name, failure->reason);
                any_failure = true;
            }
        } else if (script) {
            const std::string fixed = fixed_script(script->text(), options.enabled);
            output.write(fix_diff(name, script->text(), fixed, line_ends));
            lint_text(name, fixed, options.enabled, report, sharing[index]);
        } else {
            lint_script(name, options.enabled, report, sharing[index]);
        }
        output.flush();
        errors.flush();
        if (output.failed() || errors.failed()) {
            break;
        }
    }
    return finished_run_status(report, output, findings_output, any_failure, messages);
}

}  // namespace memscribe::lint
