#include "io/sarif_log.hpp"

#include <cstddef>

#include "io/json_text.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::sarif {

namespace {

bool passes_unencoded(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

// A description as a sentence: its first letter upper case, ended by a stop.
std::string sentence(std::string_view text) {
    std::string made(text);
    if (!made.empty() && made.front() >= 'a' && made.front() <= 'z') {
        made.front() = static_cast<char>(made.front() - 'a' + 'A');
    }
    if (!made.empty() && made.back() != '.') {
        made.push_back('.');
    }
    return made;
}

std::string text_object(std::string_view text) {
    return "{\"text\": " + json_string(text) + "}";
}

std::string artifact_location(std::string_view file) {
    return "\"artifactLocation\": {\"uri\": " + json_string(file_uri(file)) + "}";
}

// The region of the bytes from `column` to `end_column` (1-based, the end
// included) on `line`; SARIF's end column is that of the first code point
// after the region.
std::string region(std::uint64_t line, std::uint64_t column, std::uint64_t end_column,
                   std::string_view line_kept) {
    return "{\"startLine\": " + std::to_string(line) +
           ", \"startColumn\": " + std::to_string(code_point_column(line_kept, column)) +
           ", \"endColumn\": " + std::to_string(code_point_column(line_kept, end_column + 1)) + "}";
}

std::string physical_location(std::string_view file, const std::string& region_field) {
    std::string location = "{\"physicalLocation\": {" + artifact_location(file);
    if (!region_field.empty()) {
        location.append(", \"region\": ").append(region_field);
    }
    return location + "}}";
}

std::string_view level(Severity severity) {
    return severity_name(severity);
}

std::string rule(const SarifRule& rule, std::string_view help_uri) {
    std::string text = "{\"id\": " + json_string(rule.name);
    text.append(", \"shortDescription\": ").append(text_object(sentence(rule.summary)));
    text.append(", \"fullDescription\": ")
        .append(text_object(sentence(rule.summary) + " " + sentence(rule.explanation)));
    text.append(", \"defaultConfiguration\": {\"level\": \"").append(level(rule.severity)).append("\"");
    if (!rule.on_by_default) {
        text.append(", \"enabled\": false");
    }
    text.append("}");
    if (!help_uri.empty()) {
        text.append(", \"helpUri\": ").append(json_string(help_uri));
    }
    return text + "}";
}

}  // namespace

std::string file_uri(std::string_view name) {
    std::string uri;
    uri.reserve(name.size());
    for (const char byte : name) {
        if (passes_unencoded(byte)) {
            uri.push_back(byte);
            continue;
        }
        uri.push_back('%');
        append_hex_byte(uri, static_cast<unsigned char>(byte), HexCase::upper);
    }
    return uri;
}

std::uint64_t code_point_column(std::string_view kept, std::uint64_t byte_column) {
    const std::uint64_t bytes_before = byte_column > 0 ? byte_column - 1 : 0;
    std::uint64_t code_points = 0;
    std::size_t at = 0;
    while (at < kept.size() && at < bytes_before) {
        const std::size_t length = utf8_sequence_length(kept.substr(at));
        at += length == 0 ? 1 : length;
        ++code_points;
    }
    return 1 + code_points + (bytes_before > at ? bytes_before - at : 0);
}

std::string log_head(std::string_view program, const SarifTool& tool) {
    std::string head =
        "{\n"
        "  \"$schema\": \"https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/"
        "sarif-schema-2.1.0.json\",\n"
        "  \"version\": \"2.1.0\",\n"
        "  \"runs\": [\n"
        "    {\n"
        "      \"tool\": {\n"
        "        \"driver\": {\n"
        "          \"name\": " +
        json_string(program) + ",\n";
    if (!tool.version.empty()) {
        head.append("          \"version\": ").append(json_string(tool.version)).append(",\n");
    }
    head.append("          \"rules\": [");
    for (std::size_t index = 0; index < tool.rules.size(); ++index) {
        head.append(index == 0 ? "\n" : ",\n")
            .append("            ")
            .append(rule(tool.rules[index], tool.help_uri));
    }
    head.append(tool.rules.empty() ? "]\n" : "\n          ]\n");
    head.append(
        "        }\n"
        "      },\n"
        "      \"columnKind\": \"unicodeCodePoints\",\n"
        "      \"results\": [");
    return head;
}

std::string result(const Diagnostic& diagnostic, std::string_view line_kept, const SarifTool& tool) {
    std::string text = "{\"ruleId\": " + json_string(diagnostic.code);
    for (std::size_t index = 0; index < tool.rules.size(); ++index) {
        if (tool.rules[index].name == diagnostic.code) {
            text.append(", \"ruleIndex\": ").append(std::to_string(index));
            break;
        }
    }
    text.append(", \"level\": \"").append(level(diagnostic.severity)).append("\"");
    text.append(", \"message\": ").append(text_object(diagnostic.message));
    const std::string own_region =
        diagnostic.whole_file ? std::string()
                              : region(diagnostic.line, diagnostic.column, diagnostic.end_column, line_kept);
    text.append(", \"locations\": [");
    // A script's line that its image differs from comes first: that is where
    // the change to make is.
    if (!diagnostic.also_file.empty()) {
        text.append(physical_location(
                        diagnostic.also_file,
                        region(diagnostic.also_line, diagnostic.also_column, diagnostic.also_column, {})))
            .append(", ");
    }
    text.append(physical_location(diagnostic.file, own_region)).append("]");
    if (!diagnostic.suggestion.empty() && !own_region.empty()) {
        text.append(", \"fixes\": [{\"description\": ")
            .append(text_object("Write '" + std::string(diagnostic.suggestion) + "' in its place."))
            .append(", \"artifactChanges\": [{")
            .append(artifact_location(diagnostic.file))
            .append(", \"replacements\": [{\"deletedRegion\": ")
            .append(own_region)
            .append(", \"insertedContent\": ")
            .append(text_object(diagnostic.suggestion))
            .append("}]}]}]");
    }
    return text + "}";
}

std::string_view log_tail(bool any_result) {
    constexpr std::string_view tail =
        "\n"
        "      ]\n"
        "    }\n"
        "  ]\n"
        "}\n";
    // An empty results array closes on the line that opens it.
    return any_result ? tail : tail.substr(std::string_view("\n      ").size());
}

}  // namespace memscribe::sarif
