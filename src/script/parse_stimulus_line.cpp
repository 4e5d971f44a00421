#include "script/parse_stimulus_line.hpp"

#include <cstddef>

#include "script/argument_value.hpp"

namespace memscribe {

namespace {

// Exactly these six bytes separate pieces, whatever the locale says.
bool is_separator(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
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
    while (position < line.size() && is_separator(line[position])) {
        ++position;
    }
    const std::size_t start = position;
    while (position < line.size() && !is_separator(line[position])) {
        ++position;
    }
    return line.substr(start, position - start);
}

}  // namespace

StimulusCommand parse_stimulus_line(std::string_view line) {
    StimulusCommand command;
    std::size_t position = 0;

    // The first piece is the keyword even when it is no known one, so a
    // command name never ends up among the arguments.
    const std::string_view keyword = next_piece(line, position);
    if (keyword.empty() || is_comment_start(keyword)) {
        return command;
    }
    command.opcode = opcode_for_keyword(keyword);

    for (std::string_view piece = next_piece(line, position); !piece.empty() && !is_comment_start(piece);
         piece = next_piece(line, position)) {
        command.arguments.push_back(argument_value(piece));
    }
    return command;
}

}  // namespace memscribe
