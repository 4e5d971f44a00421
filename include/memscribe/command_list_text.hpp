#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "memscribe/command_table.hpp"

namespace memscribe {

// Text built at compile time in a fixed array, for the prose that names the
// command table's facts; a text longer than the array fails to compile.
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

constexpr TableText known_opcodes_text() {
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

}  // namespace detail

// Every opcode with its keyword, as messages list them: "1 (wal), 2 (ral),
// 6 (wfi) and 7 (slp)". The dump's texts and the bench kit's loaders say it
// alike.
inline constexpr TableText known_opcodes_text = detail::known_opcodes_text();

}  // namespace memscribe
