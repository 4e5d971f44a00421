/*
 * Turns decoded words into the objects of a JSON array, built piece by piece in one reused line
 * and sent to the output in order. Calls to add() share a running count, which decides whether an
 * object opens the array or follows a comma. finish() reads the same count to close the array, so
 * it must come after the last add().
 */
#include "dump/listing_json.hpp"

#include <array>

#include "dump/output_lines.hpp"
#include "io/json_text.hpp"

namespace memscribe::dump {

namespace {

// `, "KEY": VALUE`.
OutputLine& field(OutputLine& line, std::string_view key, std::uint64_t value) {
    return line.append(", \"").append(key).append("\": ").decimal(value);
}

// `, "NAME": VALUE` for each field that lies in one word, in the table's
// order.
template <bool in_data_word>
void append_word_fields(OutputLine& line, InstructionWord word) {
    // Each field arrives as a type that carries its identity, so the layout is a constant and
    // fields of the other kind of word drop out at compile time.
    for_each_field([&](auto each) {
        constexpr FieldLayout layout = layout_of(decltype(each)::value);
        if constexpr (layout.in_data_word == in_data_word) {
            field(line, layout.name, field_value(each, word));
        }
    });
}

std::string_view kind_of(const DecodedWord& word) {
    if (!word.readable) {
        return "not_a_word";
    }
    switch (word.role) {
        case WordRole::command: {
            const Opcode opcode = known_opcode(opcode_field(word.value));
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
    // The separator goes before an object, not after it, so no comma is left hanging: two words
    // give "[", object, ",", object, and finish() adds "]".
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
    // End words, words after the end and unreadable lines match neither branch and get no fields
    // beyond "kind".
    if (word.readable && word.role == WordRole::command) {
        append_word_fields<false>(line, word.value);
        if (kind == "unknown") {
            field(line, "opcode", opcode_field(word.value));
        }
    } else if (word.readable && word.role == WordRole::data) {
        append_word_fields<true>(line, word.value);
    }
    if (script_file.empty()) {
        output_.write(line.append("}").text());
        return;
    }
    output_.write(line.append(", ").text());
    output_.write(script_file);
    line.clear();
    if (source) {
        // The inner call runs first and returns the line, so "script_line" comes before
        // "script_column".
        field(field(line, "script_line", source->line), "script_column", source->column);
    } else {
        line.append(", \"script_line\": null, \"script_column\": null");
    }
    output_.write(line.append("}").text());
}

void JsonListing::finish() {
    output_.write(count_ == 0 ? "[]\n" : "\n]\n");
    // With the count back at zero, a later add() opens a new array.
    count_ = 0;
}

}  // namespace memscribe::dump
