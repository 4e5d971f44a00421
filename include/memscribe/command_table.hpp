#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "memscribe/image/instruction_word.hpp"

namespace memscribe {

// The commands of a script and how each fills the words of the image: the
// one place that says so. The scanner, the encoder, the decoder and the
// companions all read it here.

// The command code that a script keyword stands for; it fills the opcode
// field of the command's first word. `none` marks a line that holds no known
// command.
enum class Opcode : std::uint8_t {
    none = 0,
    wal = 1,
    ral = 2,
    wfi = 6,
    slp = 7,
};

// A field of a word that an argument fills.
enum class Field : std::uint8_t { operand, data, strobe };

// Where a field lies: `width` bits from bit `shift` up, in the command word
// or in the data word behind it; what it holds when the line gives no
// argument for it; and whether a script written back from an image spells
// it in all its digits, as a mask whose every digit tells.
struct FieldLayout {
    std::string_view name;
    unsigned width;
    unsigned shift;
    bool in_data_word;
    InstructionWord default_value;
    bool all_digits;
};

// In the order of Field.
inline constexpr std::array<FieldLayout, 3> field_layouts = {{
    {"operand", 32, 8, false, 0, false},
    {"data", 32, 8, true, 0, false},
    {"strobe", 8, 0, true, 0x0F, true},
}};

// The opcode field: bits 7..0 of the command word, below the operand.
inline constexpr unsigned opcode_width = 8;

constexpr const FieldLayout& layout_of(Field field) {
    return field_layouts[static_cast<std::size_t>(field)];
}

// Calls `visit` with each field in the table's order, as a
// std::integral_constant, so that the code made for each field has its
// layout as a constant: for the paths that run once a word.
template <typename Visit, std::size_t... index>
constexpr void for_each_field(Visit&& visit, std::index_sequence<index...> /*unused*/) {
    (visit(std::integral_constant<Field, static_cast<Field>(index)>{}), ...);
}
template <typename Visit>
constexpr void for_each_field(Visit&& visit) {
    for_each_field(visit, std::make_index_sequence<field_layouts.size()>());
}

// The bits of a field, in its place: the low `width` bits of the argument's
// two's-complement pattern; the rest are dropped.
constexpr InstructionWord field_mask(unsigned width) {
    return (InstructionWord{1} << width) - 1;
}
constexpr InstructionWord place_in_field(Field field, std::int64_t argument) {
    const FieldLayout& layout = layout_of(field);
    return (static_cast<InstructionWord>(argument) & field_mask(layout.width)) << layout.shift;
}
constexpr InstructionWord field_value(Field field, InstructionWord word) {
    const FieldLayout& layout = layout_of(field);
    return (word >> layout.shift) & field_mask(layout.width);
}

// The values a field of `width` bits accepts without dropping bits that
// matter: down to -(2^(width-1)) as two's complement, up to 2^width - 1.
constexpr std::int64_t lowest_accepted(unsigned width) {
    return -(std::int64_t{1} << (width - 1));
}
constexpr std::int64_t highest_accepted(unsigned width) {
    return (std::int64_t{1} << width) - 1;
}

// The most arguments any command reads.
inline constexpr std::size_t arguments_read = 3;

// One command: its keyword, its opcode, how many arguments it reads and the
// field that each of those fills. Arguments past those are ignored.
struct CommandEntry {
    std::string_view keyword;
    Opcode opcode;
    std::size_t arguments_read;
    std::array<Field, memscribe::arguments_read> fields;
};

inline constexpr std::array<CommandEntry, 4> commands = {{
    {"wal", Opcode::wal, 3, {Field::operand, Field::data, Field::strobe}},
    {"ral", Opcode::ral, 1, {Field::operand, {}, {}}},
    {"wfi", Opcode::wfi, 1, {Field::operand, {}, {}}},
    {"slp", Opcode::slp, 1, {Field::operand, {}, {}}},
}};

// Every keyword has this many bytes, which lets the scanner try that length
// first.
inline constexpr std::size_t keyword_length = 3;

namespace detail {

constexpr bool table_is_consistent() {
    InstructionWord command_bits = field_mask(opcode_width);
    InstructionWord data_bits = 0;
    for (const FieldLayout& layout : field_layouts) {
        const InstructionWord bits = field_mask(layout.width) << layout.shift;
        InstructionWord& word = layout.in_data_word ? data_bits : command_bits;
        if ((word & bits) != 0 || (bits & ~instruction_word_mask) != 0 ||
            (layout.default_value & ~field_mask(layout.width)) != 0) {
            return false;
        }
        word |= bits;
    }
    for (const CommandEntry& command : commands) {
        if (command.keyword.size() != keyword_length || command.arguments_read > arguments_read ||
            command.opcode == Opcode::none ||
            static_cast<unsigned>(command.opcode) > field_mask(opcode_width)) {
            return false;
        }
        // Two arguments that filled one field would mix their bits.
        for (std::size_t i = 0; i < command.arguments_read; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (command.fields[i] == command.fields[j]) {
                    return false;
                }
            }
        }
    }
    return true;
}

static_assert(table_is_consistent(),
              "fields overlap, leave the word or cannot hold their defaults, or a command fills a field "
              "twice or breaks what the scanner assumes");

// For has_data_word, below.
constexpr bool fills_data_word(const CommandEntry& command) {
    for (std::size_t i = 0; i < command.arguments_read; ++i) {
        if (layout_of(command.fields[i]).in_data_word) {
            return true;
        }
    }
    return false;
}

// The fewest arguments with which a command's data word can come out all
// zeros: every field of that word whose default is not zero must be given.
constexpr std::uint8_t arguments_for_zero_data_word(const CommandEntry& command) {
    std::uint8_t fewest = 0;
    for (std::size_t index = 0; index < command.arguments_read; ++index) {
        const FieldLayout& layout = layout_of(command.fields[index]);
        if (layout.in_data_word && layout.default_value != 0) {
            fewest = static_cast<std::uint8_t>(index + 1);
        }
    }
    return fewest;
}

// What each value of the opcode field names, for a lookup in one step on
// every line and every word: its command (none for a value that no command
// has) and whether it has a data word. One table for each fact, each indexed
// by the field alone.
template <typename Fact, typename Of>
constexpr std::array<Fact, 256> by_opcode_field(Fact none, Of of) {
    std::array<Fact, 256> table{};
    for (Fact& fact : table) {
        fact = none;
    }
    for (const CommandEntry& command : commands) {
        table[static_cast<std::size_t>(command.opcode)] = of(command);
    }
    return table;
}
inline constexpr std::array<const CommandEntry*, 256> command_by_field =
    by_opcode_field<const CommandEntry*>(nullptr, [](const CommandEntry& command) { return &command; });
inline constexpr std::array<Opcode, 256> opcode_by_field =
    by_opcode_field(Opcode::none, [](const CommandEntry& command) { return command.opcode; });
inline constexpr std::array<bool, 256> data_word_by_field = by_opcode_field(false, fills_data_word);

// For may_write_zero_data_word: only the commands with a data word are
// tested, each against constants, which for one such command is one
// comparison of the opcode and one of the count.
template <std::size_t... index>
constexpr bool may_write_zero_data_word(Opcode opcode, std::uint64_t argument_count,
                                        std::index_sequence<index...> /*unused*/) {
    return (
        (std::integral_constant<bool, fills_data_word(commands[index])>::value &&
         opcode == commands[index].opcode &&
         argument_count >=
             std::integral_constant<std::uint8_t, arguments_for_zero_data_word(commands[index])>::value) ||
        ...);
}

}  // namespace detail

// The command of an opcode, or nullptr for Opcode::none.
constexpr const CommandEntry* find_command(Opcode opcode) {
    return detail::command_by_field[static_cast<std::size_t>(opcode)];
}

// Calls `visit` with the place in `commands` of the opcode's command, as a
// std::integral_constant, so that the code made for each command has its
// entry as a constant: for the paths that run once a line or a word. False,
// without a call, for Opcode::none.
template <typename Visit, std::size_t... index>
constexpr bool visit_command(Opcode opcode, Visit&& visit, std::index_sequence<index...> /*unused*/) {
    return (
        (opcode == commands[index].opcode && (visit(std::integral_constant<std::size_t, index>{}), true)) ||
        ...);
}
template <typename Visit>
constexpr bool visit_command(Opcode opcode, Visit&& visit) {
    return visit_command(opcode, visit, std::make_index_sequence<commands.size()>());
}

// Calls `visit` with each argument place of the command at `index` that it
// reads, in order, as a std::integral_constant.
template <std::size_t index, typename Visit, std::size_t... place>
constexpr void for_each_argument(Visit&& visit, std::index_sequence<place...> /*unused*/) {
    (visit(std::integral_constant<std::size_t, place>{}), ...);
}
template <std::size_t index, typename Visit>
constexpr void for_each_argument(Visit&& visit) {
    for_each_argument<index>(visit, std::make_index_sequence<commands[index].arguments_read>());
}

// The opcode a keyword names, byte for byte; Opcode::none for any other piece.
constexpr Opcode opcode_of_keyword(std::string_view keyword) {
    for (const CommandEntry& command : commands) {
        if (command.keyword == keyword) {
            return command.opcode;
        }
    }
    return Opcode::none;
}

// How many arguments a command reads; 0 for Opcode::none.
constexpr std::size_t arguments_read_by(Opcode opcode) {
    const CommandEntry* const command = find_command(opcode);
    return command != nullptr ? command->arguments_read : 0;
}

// Whether a command's words include a data word behind its command word:
// whether any field it fills lies there. False for Opcode::none.
constexpr bool has_data_word(const CommandEntry& command) {
    return detail::fills_data_word(command);
}
constexpr bool has_data_word(Opcode opcode) {
    return detail::data_word_by_field[static_cast<std::size_t>(opcode)];
}

// Whether a line of this command with this many arguments can write a data
// word of all zeros, which reads like the end word: only when every field of
// that word whose default is not zero is given. False for Opcode::none.
constexpr bool may_write_zero_data_word(Opcode opcode, std::uint64_t argument_count) {
    return detail::may_write_zero_data_word(opcode, argument_count,
                                            std::make_index_sequence<commands.size()>());
}

// The command that an opcode field names: Opcode::none for a value that no
// command has.
constexpr Opcode known_opcode(std::uint8_t field) {
    return detail::opcode_by_field[field];
}

// The opcode field of a command word.
constexpr std::uint8_t opcode_field(InstructionWord word) {
    return static_cast<std::uint8_t>(word & field_mask(opcode_width));
}

}  // namespace memscribe
