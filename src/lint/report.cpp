#include "lint/report.hpp"

#include <string>

#include "io/diagnostic_line.hpp"
#include "lint/source_excerpt.hpp"

namespace memscribe::lint {

namespace {

constexpr std::string_view severity = "warning";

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

}  // namespace

void Report::add(std::string_view file, const Finding& finding, std::string_view line_kept) {
    ++count_;
    if (format_ == Format::json) {
        add_json(file, finding);
        return;
    }
    std::string text = diagnostic_line(SourcePlace{file, finding.line, finding.column}, severity,
                                       finding.message, code_name(finding.code));
    text.push_back('\n');
    if (format_ == Format::text && !finding.whole_script) {
        text.append(source_excerpt(line_kept, finding.column, finding.end_column));
    }
    output_.write(text);
}

void Report::add_json(std::string_view file, const Finding& finding) {
    std::string json = count_ == 1 ? "[\n" : ",\n";
    json.append("  {\"file\": ").append(json_string(file));
    json.append(", \"line\": ").append(std::to_string(finding.line));
    json.append(", \"column\": ").append(std::to_string(finding.column));
    json.append(", \"end_column\": ").append(std::to_string(finding.end_column));
    json.append(", \"severity\": ").append(json_string(severity));
    json.append(", \"code\": ").append(json_string(code_name(finding.code)));
    json.append(", \"message\": ").append(json_string(finding.message));
    json.append(", \"suggestion\": ")
        .append(finding.suggestion.empty() ? "null" : json_string(finding.suggestion));
    json.append("}");
    output_.write(json);
}

void Report::finish() {
    if (format_ == Format::json) {
        output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    }
}

}  // namespace memscribe::lint
