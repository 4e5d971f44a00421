#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "memscribe/command_table.hpp"
#include "memscribe/image/instruction_word.hpp"

namespace memscribe::hdl {

// What the bench kit tells a test bench, read off the command table once, so
// that every language's file states the same facts.

// A field of a word, where the bench finds it: `bits` bits from `lsb` up.
struct KitField {
    std::string name;      // upper case, as the constants are named: "OPERAND"
    std::string function;  // the function that reads it: "operand_of"
    unsigned lsb = 0;
    unsigned bits = 0;
};

struct KitCommand {
    std::string_view keyword;
    unsigned opcode;
    bool has_data_word;
};

struct KitFacts {
    unsigned word_bits = 0;
    InstructionWord end_word = 0;
    KitField opcode;
    std::vector<KitField> fields;  // operand, data, strobe, in the table's order
    unsigned strobe_default = 0;
    unsigned keyword_length = 0;
    std::vector<KitCommand> commands;
    // The opcodes as the unknown-opcode message lists them:
    // "1 (wal), 2 (ral), 6 (wfi) and 7 (slp)".
    std::string known_opcodes;
};

KitFacts kit_facts();

// A name in upper case, as constants are spelled: "wal" gives "WAL".
std::string upper_case(std::string_view name);

}  // namespace memscribe::hdl
