/*
 * Turns decoded words into JSON objects and writes them out as they arrive. Each add() builds the
 * short pieces of an object in one reused line and writes the ready-made name fields between them,
 * so a piece has to be written before the line is cleared for the next. A running count tells
 * whether an object opens the array or follows another, and finish() has to come last to close it.
 */
#include "dump/listing_json.hpp"

#include <array>

#include "dump/output_lines.hpp"
#include "io/diagnostic_report.hpp"

namespace memscribe::dump {

namespace {

// `, "KEY": VALUE`.
OutputLine& field(OutputLine& line, std::string_view key, std::uint64_t value) {
    return line.append(", \"").append(key).append("\": ").decimal(value);
}

// Readability is tested first, so a line that is no word is "not_a_word" wherever it stands, even
// past the end word.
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
    // The names may be of any length, so they go out whole between the
    // pieces made in the fixed line.
    OutputLine& line = line_;
    line.clear();
    // The name field written next brings no comma of its own, so this piece ends in one; the
    // pieces made by field() start with theirs.
    line.append(count_++ == 0 ? "[\n  {\"index\": " : ",\n  {\"index\": ").decimal(word.index).append(", ");
    output_.write(line.text());
    output_.write(file);
    line.clear();
    field(line, "line", word.line);
    if (word.readable) {
        field(line, "value", word.value);
    } else {
        line.append(", \"value\": null");
    }
    const std::string_view kind = kind_of(word);
    line.append(", \"kind\": \"").append(kind).append("\"");
    if (word.readable && word.role == WordRole::command) {
        const CommandFields fields = command_fields(word.value);
        field(line, "operand", fields.operand);
        if (kind == "unknown") {
            field(line, "opcode", fields.opcode);
        }
    } else if (word.readable && word.role == WordRole::data) {
        const DataFields fields = data_fields(word.value);
        field(field(line, "data", fields.data), "strobe", fields.strobe);
    }
    if (script_file.empty()) {
        output_.write(line.append("}").text());
        return;
    }
    output_.write(line.append(", ").text());
    output_.write(script_file);
    line.clear();
    if (source) {
        field(field(line, "script_line", source->line), "script_column", source->column);
    } else {
        // Both keys stay, as null, so that every object has them when a script is given.
        line.append(", \"script_line\": null, \"script_column\": null");
    }
    output_.write(line.append("}").text());
}

void JsonListing::finish() {
    output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    // From zero again, the next add() would open a new array.
    count_ = 0;
}

}  // namespace memscribe::dump
