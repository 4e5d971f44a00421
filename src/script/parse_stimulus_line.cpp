#include "script/parse_stimulus_line.hpp"

#include <array>
#include <cstddef>

#include "script/argument_value.hpp"

namespace memscribe {

namespace {

// Exactly these six bytes separate pieces, whatever the locale says. A table,
// since every byte of every line is looked up.
constexpr std::array<bool, 256> separators = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[byte] = true;
    }
    return table;
}();

bool is_separator(char byte) {
    return separators[static_cast<unsigned char>(byte)];
}

bool is_comment_start(std::string_view piece) {
    return piece.front() == '#' || piece.front() == ';';
}

Opcode opcode_for_keyword(std::string_view keyword) {
    if (keyword == "wal") {
        return Opcode::wal;
    }
    if (keyword == "ral") {
        return Opcode::ral;
    }
    if (keyword == "wfi") {
        return Opcode::wfi;
    }
    if (keyword == "slp") {
        return Opcode::slp;
    }
    return Opcode::none;
}

void skip_separators(std::string_view& rest) {
    std::size_t count = 0;
    while (count < rest.size() && is_separator(rest[count])) {
        ++count;
    }
    rest.remove_prefix(count);
}

// Takes the piece at the front of `rest`, a maximal run of non-separator
// bytes, off it; empty when `rest` starts with a separator or is empty.
std::string_view take_piece(std::string_view& rest) {
    std::size_t count = 0;
    while (count < rest.size() && !is_separator(rest[count])) {
        ++count;
    }
    const std::string_view piece = rest.substr(0, count);
    rest.remove_prefix(count);
    return piece;
}

}  // namespace

void parse_stimulus_line(std::string_view line, StimulusCommand& command) {
    command.opcode = Opcode::none;
    command.arguments.clear();
    std::string_view rest = line;

    // The first piece is the keyword even when it is no known one, so a
    // command name never ends up among the arguments.
    skip_separators(rest);
    const std::string_view keyword = take_piece(rest);
    if (keyword.empty() || is_comment_start(keyword)) {
        return;
    }
    command.opcode = opcode_for_keyword(keyword);

    // Each argument is read where it stands; what its piece holds behind the
    // number is passed over.
    for (skip_separators(rest); !rest.empty() && !is_comment_start(rest); skip_separators(rest)) {
        command.arguments.push_back(take_argument_value(rest));
        take_piece(rest);
    }
}

StimulusCommand parse_stimulus_line(std::string_view line) {
    StimulusCommand command;
    parse_stimulus_line(line, command);
    return command;
}

}  // namespace memscribe
