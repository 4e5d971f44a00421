/*
 * Gathers the command table's names and numbers into one KitFacts value, from which the language
 * writers spell their files.
 */
#include "hdl/kit_facts.hpp"

#include "memscribe/command_list_text.hpp"

namespace memscribe::hdl {

namespace {

// The opcode field is the command word's lowest bits, below the operand.
constexpr unsigned opcode_lsb = 0;

}  // namespace

// Shifts only ASCII a to z, whatever the locale; digits and underscores pass unchanged.
std::string upper_case(std::string_view name) {
    std::string text(name);
    for (char& byte : text) {
        if (byte >= 'a' && byte <= 'z') {
            byte = static_cast<char>(byte - 'a' + 'A');
        }
    }
    return text;
}

KitFacts kit_facts() {
    KitFacts facts;
    facts.word_bits = instruction_word_bits;
    facts.end_word = end_word;
    // The opcode is kept apart from `fields`, so a writer that wants to treat all fields alike has
    // to put it in front itself.
    facts.opcode = {"OPCODE", "opcode_of", opcode_lsb, opcode_width};
    for (const FieldLayout& layout : field_layouts) {
        facts.fields.push_back(
            {upper_case(layout.name), std::string(layout.name) + "_of", layout.shift, layout.width});
    }
    facts.strobe_default = static_cast<unsigned>(layout_of(Field::strobe).default_value);
    facts.keyword_length = keyword_length;
    for (const CommandEntry& command : commands) {
        facts.commands.push_back(
            {command.keyword, static_cast<unsigned>(command.opcode), has_data_word(command.opcode)});
    }
    facts.known_opcodes = std::string(known_opcodes_text.view());
    return facts;
}

}  // namespace memscribe::hdl
