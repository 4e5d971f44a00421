#include "dump/listing_json.hpp"

#include <array>
#include <charconv>

#include "dump/output_lines.hpp"
#include "io/diagnostic_report.hpp"

namespace memscribe::dump {

namespace {

void append_number(std::string& text, std::uint64_t value) {
    std::array<char, 20> digits{};
    const std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

void append_field(std::string& text, std::string_view key, std::uint64_t value) {
    text.append(", \"").append(key).append("\": ");
    append_number(text, value);
}

std::string_view kind_of(const DecodedWord& word) {
    if (!word.readable) {
        return "not_a_word";
    }
    switch (word.role) {
        case WordRole::command: {
            const Opcode opcode = known_opcode(command_fields(word.value).opcode);
            return opcode == Opcode::none ? "unknown" : keyword(opcode);
        }
        case WordRole::data:
            return "data";
        case WordRole::end:
            return "end";
        case WordRole::after_end:
            break;
    }
    return "after_end";
}

}  // namespace

std::string JsonListing::name_field(std::string_view key, std::string_view name) {
    std::string field;
    append_json_text_field(field, key, name);
    return field;
}

void JsonListing::add(const DecodedWord& word, std::string_view file, std::string_view script_file,
                      const std::optional<ScriptWord>& source) {
    std::string& text = object_;
    text.assign(count_++ == 0 ? "[\n  {\"index\": " : ",\n  {\"index\": ");
    append_number(text, word.index);
    text.append(", ").append(file);
    append_field(text, "line", word.line);
    if (word.readable) {
        append_field(text, "value", word.value);
    } else {
        text.append(", \"value\": null");
    }
    const std::string_view kind = kind_of(word);
    text.append(", \"kind\": \"").append(kind).append("\"");
    if (word.readable && word.role == WordRole::command) {
        const CommandFields fields = command_fields(word.value);
        append_field(text, "operand", fields.operand);
        if (kind == "unknown") {
            append_field(text, "opcode", fields.opcode);
        }
    } else if (word.readable && word.role == WordRole::data) {
        const DataFields fields = data_fields(word.value);
        append_field(text, "data", fields.data);
        append_field(text, "strobe", fields.strobe);
    }
    if (!script_file.empty()) {
        text.append(", ").append(script_file);
        if (source) {
            append_field(text, "script_line", source->line);
            append_field(text, "script_column", source->column);
        } else {
            text.append(", \"script_line\": null, \"script_column\": null");
        }
    }
    text.append("}");
    output_.write(text);
}

void JsonListing::finish() {
    output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    count_ = 0;
}

}  // namespace memscribe::dump
