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

// The next maximal run of non-separator bytes at or after `position`, which is
// moved behind it; empty once the line is used up.
std::string_view next_piece(std::string_view line, std::size_t& position) {
    const char* const end = line.data() + line.size();
    const char* cursor = line.data() + position;
    while (cursor != end && is_separator(*cursor)) {
        ++cursor;
    }
    const char* const start = cursor;
    while (cursor != end && !is_separator(*cursor)) {
        ++cursor;
    }
    position = static_cast<std::size_t>(cursor - line.data());
    return std::string_view(start, static_cast<std::size_t>(cursor - start));
}

}  // namespace

void parse_stimulus_line(std::string_view line, StimulusCommand& command) {
    command.opcode = Opcode::none;
    command.arguments.clear();
    std::size_t position = 0;

    // The first piece is the keyword even when it is no known one, so a
    // command name never ends up among the arguments.
    const std::string_view keyword = next_piece(line, position);
    if (keyword.empty() || is_comment_start(keyword)) {
        return;
    }
    command.opcode = opcode_for_keyword(keyword);

    for (std::string_view piece = next_piece(line, position); !piece.empty() && !is_comment_start(piece);
         piece = next_piece(line, position)) {
        command.arguments.push_back(argument_value(piece));
    }
}

StimulusCommand parse_stimulus_line(std::string_view line) {
    StimulusCommand command;
    parse_stimulus_line(line, command);
    return command;
}

}  // namespace memscribe
