#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace memscribe {

// How much a diagnostic weighs, from the worst.
enum class Severity : unsigned char { error, warning, note };

constexpr std::string_view severity_name(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "error";
        case Severity::warning:
            return "warning";
        case Severity::note:
            return "note";
    }
    return "error";
}

// One row of a program's table of diagnostic codes, which holds everything
// about a code in one place: the options, the help, the reports and the
// manual all read it. `name` is what users write in options and comments,
// so it never changes once released.
template <typename Code>
struct CodeRow {
    Code code{};
    std::string_view name;
    Severity severity = Severity::warning;
    bool on_by_default = true;
    std::string_view summary;      // one line, for lists of the codes
    std::string_view explanation;  // what it means and what to do about it
};

// Whether every row stands at the place of its code, so that a code finds
// its row by its value; a program's table is checked with it at compile time.
template <typename Table>
constexpr bool rows_in_code_order(const Table& table) {
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (static_cast<std::size_t>(table[index].code) != index) {
            return false;
        }
    }
    return true;
}

template <typename Table, typename Code>
constexpr const auto& row_of(const Table& table, Code code) {
    return table[static_cast<std::size_t>(code)];
}

template <typename Table>
constexpr auto code_named(const Table& table, std::string_view name)
    -> std::optional<decltype(table[0].code)> {
    for (const auto& row : table) {
        if (row.name == name) {
            return row.code;
        }
    }
    return std::nullopt;
}

// The words of a code's name, "field overflow" for "field-overflow", and a
// colon: the lead-in of a message that starts with what the code is.
template <typename Row>
std::string lead_in_of(const Row& row) {
    std::string words(row.name);
    for (char& byte : words) {
        byte = byte == '-' ? ' ' : byte;
    }
    return words.append(": ");
}

// Items after a heading, separated by commas and ended by a stop, filled
// into lines of at most 79 columns: "Codes: a, b (off by default), c.".
std::string filled_list(std::string_view heading, const std::vector<std::string>& items);

// The codes of a table for a program's help, each marked when it is off by
// default.
template <typename Table>
std::string help_code_list(const Table& table) {
    std::vector<std::string> items;
    for (const auto& row : table) {
        items.emplace_back(row.name);
        if (!row.on_by_default) {
            items.back().append(" (off by default)");
        }
    }
    return filled_list("Codes:", items);
}

}  // namespace memscribe
