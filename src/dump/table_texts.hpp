#pragma once

#include <cstddef>
#include <string_view>

#include "memscribe/command_list_text.hpp"
#include "memscribe/command_table.hpp"

namespace memscribe::dump {

// The words of the dump's texts that name the command table's facts, made
// from the table when this is compiled, so that the code table's summaries
// and explanations can hold them as its other texts.

namespace detail {

constexpr std::size_t data_word_command_count() {
    std::size_t count = 0;
    for (const CommandEntry& command : commands) {
        count += has_data_word(command) ? 1 : 0;
    }
    return count;
}

// "wal": the keywords of the commands with a data word, joined by `last`.
constexpr TableText data_word_keywords(std::string_view last) {
    TableText text;
    std::size_t item = 0;
    for (const CommandEntry& command : commands) {
        if (has_data_word(command)) {
            text.append_between(item++, data_word_command_count(), last).append(command.keyword);
        }
    }
    return text;
}

// "data and strobe": the fields of the data word.
constexpr TableText data_word_fields() {
    std::size_t count = 0;
    for (const FieldLayout& layout : field_layouts) {
        count += layout.in_data_word ? 1 : 0;
    }
    TableText text;
    std::size_t item = 0;
    for (const FieldLayout& layout : field_layouts) {
        if (layout.in_data_word) {
            text.append_between(item++, count, " and ").append(layout.name);
        }
    }
    return text;
}

}  // namespace detail

inline constexpr TableText unknown_opcode_explanation =
    TableText{}.append("The opcodes are ").append(known_opcodes_text.view()).append(".");

inline constexpr TableText missing_data_word_summary =
    TableText{}
        .append("a ")
        .append(detail::data_word_keywords(" or ").view())
        .append(" is the last word, without its data word");

inline constexpr TableText missing_data_word_explanation =
    TableText{}
        .append("Each ")
        .append(detail::data_word_keywords(" and ").view())
        .append(" is followed by the word of its ")
        .append(detail::data_word_fields().view())
        .append(".");

inline constexpr TableText zero_data_word_last_summary =
    TableText{}
        .append("the image ends on the all-zero data word of a ")
        .append(detail::data_word_keywords(" or ").view());

}  // namespace memscribe::dump
