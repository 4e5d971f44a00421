#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "memscribe/command_table.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// The zero, one or two words of one command, in the order they are written.
struct EncodedCommand {
    std::array<InstructionWord, 2> words{};
    std::size_t count = 0;

    const InstructionWord* begin() const { return words.data(); }
    const InstructionWord* end() const { return words.data() + count; }
};

// Opcode::none gives no word; every other command its command word, and a
// data word behind it where one of its fields lies there. Each argument goes
// to its field's place; surplus arguments are ignored, missing ones take
// their fields' defaults, and bits that do not fit a field are dropped.
EncodedCommand encode_command(const StimulusCommand& command);
// The same from what the converter keeps of a line; inline, as it runs for
// every line converted.
inline EncodedCommand encode_command(const CompactCommand& command);

namespace encoding {

// The words of the table's command at `index`, each argument placed by its
// field's layout: in the command word or the data word, at the field's shift.
// The command's fields are known when this is compiled, so this costs what a
// hand-written encoder would: the converter runs it for every line.
template <std::size_t index, std::size_t... argument>
constexpr EncodedCommand encode_as(const CompactCommand& command,
                                   std::index_sequence<argument...> /*unused*/) {
    constexpr const CommandEntry& entry = commands[index];
    EncodedCommand encoded{{static_cast<InstructionWord>(entry.opcode), 0}, has_data_word(entry) ? 2U : 1U};
    const auto place = [&](std::size_t position, Field field) {
        const FieldLayout& layout = layout_of(field);
        encoded.words[layout.in_data_word ? 1 : 0] |=
            command.argument_count > position
                ? place_in_field(field, command.leading_arguments[position])
                : place_in_field(field, static_cast<std::int64_t>(layout.default_value));
    };
    (place(argument, entry.fields[argument]), ...);
    return encoded;
}

}  // namespace encoding

inline EncodedCommand encode_command(const CompactCommand& command) {
    EncodedCommand encoded{};
    visit_command(command.opcode, [&](auto index) {
        encoded =
            encoding::encode_as<index>(command, std::make_index_sequence<commands[index].arguments_read>());
    });
    return encoded;
}

}  // namespace memscribe
