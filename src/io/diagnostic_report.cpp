#include "io/diagnostic_report.hpp"

#include "io/source_excerpt.hpp"
#include "io/visible_bytes.hpp"

namespace memscribe {

namespace {

// A JSON string: quotes, backslashes and control bytes escaped; other bytes
// pass as they are.
std::string json_string(std::string_view text) {
    std::string json = "\"";
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            json.push_back('\\');
            json.push_back(byte);
        } else if (value < 0x20 || value == 0x7F) {
            constexpr std::string_view hex_digits = "0123456789abcdef";
            json.append("\\u00");
            json.push_back(hex_digits[value >> 4]);
            json.push_back(hex_digits[value & 0xF]);
        } else {
            json.push_back(byte);
        }
    }
    json.push_back('"');
    return json;
}

// A workflow command's text, escaped as the Actions toolkit escapes it: in
// the message '%', CR and LF; in a property also ':' and ','.
std::string github_escaped(std::string_view text, bool property) {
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
    return "::error";
}

}  // namespace

std::optional<DiagnosticFormat> diagnostic_format_named(std::string_view name) {
    constexpr struct {
        std::string_view name;
        DiagnosticFormat format;
    } formats[] = {
        {"text", DiagnosticFormat::text},
        {"gcc", DiagnosticFormat::gcc},
        {"json", DiagnosticFormat::json},
        {"github", DiagnosticFormat::github},
    };
    for (const auto& known : formats) {
        if (known.name == name) {
            return known.format;
        }
    }
    return std::nullopt;
}

void DiagnosticReport::add(const Diagnostic& diagnostic, std::string_view line_kept) {
    ++count_;
    if (format_ == DiagnosticFormat::json) {
        add_json(diagnostic);
        return;
    }
    if (format_ == DiagnosticFormat::github) {
        add_github(diagnostic);
        return;
    }
    std::string text = visible_name(diagnostic.file);
    text.append(":").append(std::to_string(diagnostic.line));
    text.append(":").append(std::to_string(diagnostic.column));
    text.append(": ").append(severity_name(diagnostic.severity));
    text.append(": ").append(diagnostic.message);
    text.append(" [").append(diagnostic.code).append("]\n");
    if (format_ == DiagnosticFormat::text) {
        text.append(source_excerpt(line_kept, diagnostic.column, diagnostic.end_column));
    }
    output_.write(text);
}

void DiagnosticReport::add_json(const Diagnostic& diagnostic) {
    std::string json = count_ == 1 ? "[\n" : ",\n";
    json.append("  {\"file\": ").append(json_string(diagnostic.file));
    json.append(", \"line\": ").append(std::to_string(diagnostic.line));
    json.append(", \"column\": ").append(std::to_string(diagnostic.column));
    json.append(", \"end_column\": ").append(std::to_string(diagnostic.end_column));
    json.append(", \"severity\": ").append(json_string(severity_name(diagnostic.severity)));
    json.append(", \"code\": ").append(json_string(diagnostic.code));
    json.append(", \"message\": ").append(json_string(diagnostic.message));
    json.append(", \"suggestion\": ")
        .append(diagnostic.suggestion.empty() ? "null" : json_string(diagnostic.suggestion));
    json.append("}");
    output_.write(json);
}

void DiagnosticReport::add_github(const Diagnostic& diagnostic) {
    std::string command(github_command(diagnostic.severity));
    command.append(" file=").append(github_escaped(diagnostic.file, true));
    command.append(",line=").append(std::to_string(diagnostic.line));
    command.append(",col=").append(std::to_string(diagnostic.column));
    command.append(",endColumn=").append(std::to_string(diagnostic.end_column));
    const std::string title = std::string(program_) + " (" + std::string(diagnostic.code) + ")";
    command.append(",title=").append(github_escaped(title, true));
    command.append("::").append(github_escaped(diagnostic.message, false)).append("\n");
    output_.write(command);
}

void DiagnosticReport::finish() {
    if (format_ == DiagnosticFormat::json) {
        output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    }
}

}  // namespace memscribe
