#include "io/diagnostic_report.hpp"

#include <array>
#include <charconv>

#include "io/visible_bytes.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when its first byte starts none: no overlong form, no surrogate, nothing
// past U+10FFFF.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        second_low = lead == 0xE0 ? 0xA0 : 0x80;
        second_high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        second_low = lead == 0xF0 ? 0x90 : 0x80;
        second_high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < second_low || byte(1) > second_high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A JSON string that a strict reader takes: quotes and backslashes escaped,
// control bytes as \u00XX, well-formed UTF-8 as it is, and each byte that is
// no part of well-formed UTF-8 as \ufffd, the replacement character. Sets
// `replaced` when there was such a byte.
std::string json_string(std::string_view text, bool* replaced = nullptr) {
    std::string json = "\"";
    while (!text.empty()) {
        // Printable ASCII, the bulk of every text, passes in one piece.
        std::size_t plain = 0;
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F && text[plain] != '"' &&
               text[plain] != '\\') {
            ++plain;
        }
        json.append(text.substr(0, plain));
        text.remove_prefix(plain);
        if (text.empty()) {
            break;
        }
        const auto value = static_cast<unsigned char>(text.front());
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) {
            json.append("\\ufffd");
            if (replaced != nullptr) {
                *replaced = true;
            }
            text.remove_prefix(1);
            continue;
        }
        if (value == '"' || value == '\\') {
            json.push_back('\\');
            json.push_back(text.front());
        } else if (value < 0x20 || value == 0x7F) {
            json.append("\\u00");
            append_hex_byte(json, value, HexCase::lower);
        } else {
            json.append(text.substr(0, length));
        }
        text.remove_prefix(length);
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

// A text field, and when it held bytes that are no UTF-8, a second field
// "NAME_bytes" with all its bytes in hex, so that the file or the text can
// still be told exactly.
void append_json_text_field(std::string& json, std::string_view name, std::string_view text) {
    bool replaced = false;
    json.append("\"").append(name).append("\": ").append(json_string(text, &replaced));
    if (replaced) {
        json.append(", \"").append(name).append("_bytes\": \"");
        for (const char byte : text) {
            append_hex_byte(json, static_cast<unsigned char>(byte), HexCase::lower);
        }
        json.push_back('"');
    }
}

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
    }
    return {};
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
    // A file's diagnostics come together: its name is made visible once.
    if (diagnostic.file != named_file_) {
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
    if (format_ == DiagnosticFormat::text) {
        output_.write(source_excerpt(line_kept, diagnostic.column, diagnostic.end_column));
    }
}

void DiagnosticReport::write_number(std::uint64_t value) {
    std::array<char, 20> digits{};
    const std::to_chars_result end = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    output_.write(std::string_view(digits.data(), static_cast<std::size_t>(end.ptr - digits.data())));
}

void DiagnosticReport::add_json(const Diagnostic& diagnostic) {
    std::string json = count_ == 1 ? "[\n  {" : ",\n  {";
    append_json_text_field(json, "file", diagnostic.file);
    json.append(", \"line\": ").append(std::to_string(diagnostic.line));
    json.append(", \"column\": ").append(std::to_string(diagnostic.column));
    json.append(", \"end_column\": ").append(std::to_string(diagnostic.end_column));
    json.append(", \"severity\": ").append(json_string(severity_name(diagnostic.severity)));
    json.append(", \"code\": ").append(json_string(diagnostic.code));
    json.append(", \"message\": ").append(json_string(diagnostic.message));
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
