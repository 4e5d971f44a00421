#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
// or in the data word behind it; and what it holds when the line gives no
// argument for it.
struct FieldLayout {
    std::string_view name;
    unsigned width;
    unsigned shift;
    bool in_data_word;
    InstructionWord default_value;
};

// In the order of Field.
inline constexpr std::array<FieldLayout, 3> field_layouts = {{
    {"operand", 32, 8, false, 0},
    {"data", 32, 8, true, 0},
    {"strobe", 8, 0, true, 0x0F},
}};

// The opcode field: bits 7..0 of the command word, below the operand.
inline constexpr unsigned opcode_width = 8;

constexpr const FieldLayout& layout_of(Field field) {
    return field_layouts[static_cast<std::size_t>(field)];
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
        if ((word & bits) != 0 || (bits & ~instruction_word_mask) != 0) {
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
    }
    return true;
}

static_assert(table_is_consistent(),
              "fields overlap or leave the word, or a command breaks what the scanner assumes");

// The command of every value of the opcode field, for a lookup in one step.
inline constexpr std::array<Opcode, 256> opcode_by_field = [] {
    std::array<Opcode, 256> table{};
    for (const CommandEntry& command : commands) {
        table[static_cast<std::size_t>(command.opcode)] = command.opcode;
    }
    return table;
}();

}  // namespace detail

// The command of an opcode, or nullptr for Opcode::none.
constexpr const CommandEntry* find_command(Opcode opcode) {
    for (const CommandEntry& command : commands) {
        if (command.opcode == opcode) {
            return &command;
        }
    }
    return nullptr;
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
constexpr bool has_data_word(Opcode opcode) {
    const CommandEntry* const command = find_command(opcode);
    if (command == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < command->arguments_read; ++i) {
        if (layout_of(command->fields[i]).in_data_word) {
            return true;
        }
    }
    return false;
}

// The command that an opcode field names: Opcode::none for a value that no
// command has.
constexpr Opcode known_opcode(std::uint8_t field) {
    return detail::opcode_by_field[field];
}

}  // namespace memscribe
