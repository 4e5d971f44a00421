#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "memscribe/command_table.hpp"

namespace memscribe::dump {

// The words of the dump's texts that name the command table's facts, made
// from the table when this is compiled, so that the code table's summaries
// and explanations can hold them as its other texts.

// Text built at compile time in a fixed array; a text longer than the array
// fails to compile.
struct TableText {
    static constexpr std::size_t capacity = 160;
    std::array<char, capacity> bytes{};
    std::size_t size = 0;

    constexpr TableText& append(std::string_view text) {
        for (const char byte : text) {
            bytes[size++] = byte;
        }
        return *this;
    }
    constexpr TableText& append_decimal(unsigned value) {
        if (value >= 10) {
            append_decimal(value / 10);
        }
        bytes[size++] = static_cast<char>('0' + value % 10);
        return *this;
    }
    // Between the items of a list of `count`: ", " and, before the last, `last`.
    constexpr TableText& append_between(std::size_t item, std::size_t count, std::string_view last) {
        return item == 0 ? *this : append(item + 1 == count ? last : ", ");
    }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

namespace detail {

// "1 (wal), 2 (ral), 6 (wfi) and 7 (slp)".
constexpr TableText known_opcodes() {
    TableText text;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        text.append_between(index, commands.size(), " and ")
            .append_decimal(static_cast<unsigned>(commands[index].opcode))
            .append(" (")
            .append(commands[index].keyword)
            .append(")");
    }
    return text;
}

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

inline constexpr TableText known_opcodes = detail::known_opcodes();

inline constexpr TableText unknown_opcode_explanation =
    TableText{}.append("The opcodes are ").append(known_opcodes.view()).append(".");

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
