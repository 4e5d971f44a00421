/*
 * Turns diagnostics into text, gcc, JSON, GitHub or SARIF output and writes each one to the shared
 * output as soon as it is added. add() counts the diagnostic first and then branches by form; text
 * and gcc share the code at its end. The count also tells the JSON and SARIF writers whether to
 * open the document or put a comma before the entry. finish() must therefore follow the last
 * add(), once: it closes those two documents, or writes a whole empty one when nothing was added.
 * It does not flush the output.
 */
#include "io/diagnostic_report.hpp"

#include <array>
#include <charconv>

#include "io/json_text.hpp"
#include "io/sarif_log.hpp"
#include "io/visible_bytes.hpp"

namespace memscribe {

namespace {

// A workflow command's text, escaped as the Actions toolkit escapes it: in
// the message '%', CR and LF; in a property also ':' and ','.
std::string github_escaped(std::string_view text, bool property) {
    // One pass over the input, so the '%' of an escape just written is not escaped again: "50%\n"
    // becomes "50%25%0A". Size is reserved for the unescaped length only; each escape grows a byte
    // to three.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
            case '%':
                escaped.append("%25");
                break;
            case '\r':
                escaped.append("%0D");
                break;
            case '\n':
                escaped.append("%0A");
                break;
            case ':':
                escaped.append(property ? "%3A" : ":");
                break;
            case ',':
                escaped.append(property ? "%2C" : ",");
                break;
            default:
                escaped.push_back(byte);
        }
    }
    return escaped;
}

// The annotation commands of GitHub Actions, by severity.
std::string_view github_command(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "::error";
        case Severity::warning:
            return "::warning";
        case Severity::note:
            return "::notice";
    }
    // Reached only by a value that is none of the enumerators; it then counts as an error.
    return "::error";
}

}  // namespace

std::string_view diagnostic_format_name(DiagnosticFormat format) {
    switch (format) {
        case DiagnosticFormat::text:
            return "text";
        case DiagnosticFormat::gcc:
            return "gcc";
        case DiagnosticFormat::json:
            return "json";
        case DiagnosticFormat::github:
            return "github";
        case DiagnosticFormat::sarif:
            return "sarif";
    }
    return {};
}

void DiagnosticReport::add(const Diagnostic& diagnostic, std::string_view line_kept) {
    // Must come before the branches: add_json and add_sarif take a count of 1 to mean that this is
    // the first diagnostic.
    ++count_;
    if (format_ == DiagnosticFormat::json) {
        add_json(diagnostic);
        return;
    }
    if (format_ == DiagnosticFormat::github) {
        add_github(diagnostic);
        return;
    }
    if (format_ == DiagnosticFormat::sarif) {
        add_sarif(diagnostic, line_kept);
        return;
    }
    // A file's diagnostics come together: its name is made visible once.
    if (diagnostic.file != named_file_) {
        // Kept as an owned copy, since the diagnostic holds only a view of the name, which need
        // not outlive this call. Both strings change together, or a later line would show another
        // file's name.
        named_file_ = diagnostic.file;
        shown_file_ = visible_name(diagnostic.file);
    }
    // Written piece by piece into the output's buffer: no text is made.
    output_.write(shown_file_);
    output_.write(":");
    write_number(diagnostic.line);
    output_.write(":");
    write_number(diagnostic.column);
    output_.write(": ");
    output_.write(severity_name(diagnostic.severity));
    output_.write(": ");
    output_.write(diagnostic.message);
    output_.write(" [");
    output_.write(diagnostic.code);
    output_.write("]\n");
    // The gcc form ends with the line above; only the text form goes on to the excerpt.
    if (format_ == DiagnosticFormat::text) {
        output_.write(source_excerpt(line_kept, diagnostic.column, diagnostic.end_column));
    }
}

void DiagnosticReport::write_number(std::uint64_t value) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so the conversion always fits
    // and its error code needs no check.
    std::array<char, 20> digits{};
    const std::to_chars_result end = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    output_.write(std::string_view(digits.data(), static_cast<std::size_t>(end.ptr - digits.data())));
}

void DiagnosticReport::add_json(const Diagnostic& diagnostic) {
    // The separator goes before each object, because a later diagnostic is not known yet when this
    // one is written. The closing bracket is left to finish().
    std::string json = count_ == 1 ? "[\n  {" : ",\n  {";
    append_json_text_field(json, "file", diagnostic.file);
    json.append(", \"line\": ").append(std::to_string(diagnostic.line));
    json.append(", \"column\": ").append(std::to_string(diagnostic.column));
    json.append(", \"end_column\": ").append(std::to_string(diagnostic.end_column));
    json.append(", \"severity\": ").append(json_string(severity_name(diagnostic.severity)));
    json.append(", \"code\": ").append(json_string(diagnostic.code));
    json.append(", \"message\": ").append(json_string(diagnostic.message));
    // An absent suggestion is written as null, so that every object has this key.
    if (diagnostic.suggestion.empty()) {
        json.append(", \"suggestion\": null");
    } else {
        json.append(", ");
        append_json_text_field(json, "suggestion", diagnostic.suggestion);
    }
    json.append("}");
    output_.write(json);
}

void DiagnosticReport::add_github(const Diagnostic& diagnostic) {
    const std::string title = std::string(program_) + " (" + std::string(diagnostic.code) + ")";
    // Properties are comma-separated and the message starts after "::", so file and title are
    // escaped as properties, while the message may keep its colons and commas.
    const auto annotate = [&](std::string_view file, std::uint64_t line, std::uint64_t column,
                              std::uint64_t end_column) {
        std::string command(github_command(diagnostic.severity));
        command.append(" file=").append(github_escaped(file, true));
        command.append(",line=").append(std::to_string(line));
        command.append(",col=").append(std::to_string(column));
        command.append(",endColumn=").append(std::to_string(end_column));
        command.append(",title=").append(github_escaped(title, true));
        command.append("::").append(github_escaped(diagnostic.message, false)).append("\n");
        output_.write(command);
    };
    // A review shows an annotation only on a file the change touches: the
    // script's line as well as the image's, where a finding has both.
    if (!diagnostic.also_file.empty()) {
        // The second place has no end column of its own, so its range is one byte. The diagnostic
        // still counts once, though two commands are written.
        annotate(diagnostic.also_file, diagnostic.also_line, diagnostic.also_column, diagnostic.also_column);
    }
    annotate(diagnostic.file, diagnostic.line, diagnostic.column, diagnostic.end_column);
}

void DiagnosticReport::add_sarif(const Diagnostic& diagnostic, std::string_view line_kept) {
    // The head is held back until the first result; when none ever comes, finish() writes it
    // instead.
    if (count_ == 1) {
        output_.write(sarif::log_head(program_, tool_));
    }
    output_.write(count_ == 1 ? "\n        " : ",\n        ");
    output_.write(sarif::result(diagnostic, line_kept, tool_));
}

void DiagnosticReport::finish() {
    if (format_ == DiagnosticFormat::json) {
        // With no diagnostics the opening bracket was never written, so the whole empty array is
        // written here.
        output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    }
    if (format_ == DiagnosticFormat::sarif) {
        if (count_ == 0) {
            output_.write(sarif::log_head(program_, tool_));
        }
        output_.write(sarif::log_tail(count_ > 0));
    }
}

}  // namespace memscribe
