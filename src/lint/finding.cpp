/*
 * Looks lint codes up by value or by name in code_table, and turns lists of names into sets with
 * one bit per code. A list goes through codes_from_list, which asks code_from_name about each name
 * other than "all" and stops at the first that is unknown. Such a name can then go to
 * nearest_code_name for a suggestion. The name searches and the defaults walk the table itself, so
 * a row added there takes part in them at once.
 */
#include "lint/finding.hpp"

#include <algorithm>
#include <vector>

namespace memscribe::lint {

std::string_view code_name(Code code) {
    return row_of(code_table, code).name;
}

std::optional<Code> code_from_name(std::string_view name) {
    return code_named(code_table, name);
}

namespace {

// The fewest bytes to insert, delete or replace to make one text the other.
std::size_t edit_distance(std::string_view from, std::string_view to) {
    // One row of the distance table is enough: row[column] is the cost of turning the bytes of
    // `from` read so far into the first `column` bytes of `to`. "octl" and "octal" end at 1.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t column = 0; column < row.size(); ++column) {
        row[column] = column;
    }
    for (std::size_t at = 0; at < from.size(); ++at) {
        std::size_t diagonal = row[0];
        row[0] = at + 1;
        for (std::size_t column = 0; column < to.size(); ++column) {
            const std::size_t replaced = diagonal + (from[at] == to[column] ? 0 : 1);
            // Saves the old cell before it is overwritten; the next column needs it as its upper
            // left neighbour.
            diagonal = row[column + 1];
            row[column + 1] = std::min({replaced, row[column] + 1, row[column + 1] + 1});
        }
    }
    return row.back();
}

}  // namespace

std::string_view nearest_code_name(std::string_view name) {
    // Two edits for a short name, three for a long one.
    constexpr std::size_t long_name = 10;
    // The limit is also the first best: "zero-data-wrd" has 13 bytes and may be 3 edits off,
    // "octl" only 2.
    std::size_t best = name.size() >= long_name ? 3 : 2;
    std::string_view nearest;
    bool tied = false;
    for (const LintCodeRow& row : code_table) {
        const std::size_t distance = edit_distance(name, row.name);
        // A first name exactly at the limit is still taken; later only a nearer one replaces it,
        // which also clears a tie.
        if (distance < best || (distance == best && nearest.empty())) {
            tied = false;
            best = distance;
            nearest = row.name;
        } else if (distance == best) {
            tied = true;
        }
    }
    return tied ? std::string_view() : nearest;
}

const std::string& lead_in(Code code) {
    // Made once: messages start with them on every line that has a finding.
    static const std::array<std::string, code_count> lead_ins = [] {
        std::array<std::string, code_count> made;
        for (const CodeRow<Code>& row : code_table) {
            made[static_cast<std::size_t>(row.code)] = lead_in_of(row);
        }
        return made;
    }();
    return lead_ins[static_cast<std::size_t>(code)];
}

CodeSet CodeSet::defaults() {
    CodeSet set = none();
    for (const LintCodeRow& row : code_table) {
        if (row.on_by_default) {
            set.add(row.code);
        }
    }
    return set;
}

std::optional<CodeSet> codes_from_list(std::string_view list, std::string_view* unknown) {
    CodeSet set = CodeSet::none();
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "all") {
            set.add(CodeSet::all());
        } else if (const std::optional<Code> code = code_from_name(name)) {
            set.add(*code);
        } else {
            if (unknown != nullptr) {
                *unknown = name;
            }
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            return set;
        }
        // A comma at the end leaves an empty last name, which is looked up like the others.
        list.remove_prefix(comma + 1);
    }
}

}  // namespace memscribe::lint
