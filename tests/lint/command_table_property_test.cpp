// Over random lines, the lint reports surplus-argument exactly when a line
// holds more arguments than its command reads, and field-overflow exactly for
// the values read that lie outside what their field accepts, both as the
// command table says. The lines are drawn from a fixed seed, so every run
// checks the same ones.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {
namespace {

using testing::check_script;

constexpr std::size_t line_count = 4000;
constexpr std::size_t most_arguments = 6;

// One line drawn, with what the table says the lint must find in it.
struct DrawnLine {
    std::string text;
    bool surplus = false;
    std::set<std::uint64_t> overflow_columns;  // 1-based, one per argument out of its range
};

class LineDraw {
public:
    DrawnLine next() {
        DrawnLine line;
        // Now and then a piece that is no keyword: it reads no argument.
        const bool known = below(8) != 0;
        const CommandEntry& command = commands[below(commands.size())];
        line.text = known ? std::string(command.keyword) : "wla";
        const std::size_t read = known ? command.arguments_read : 0;
        const std::size_t count = below(most_arguments + 1);
        for (std::size_t index = 0; index < count; ++index) {
            line.text.append(below(4) == 0 ? "\t" : " ");
            // Values around the bounds of the field this argument fills, or
            // of a field of another width when it fills none.
            const Field field =
                index < read ? command.fields[index] : static_cast<Field>(below(field_layouts.size()));
            const unsigned width = layout_of(field).width;
            const std::int64_t value = value_near_bounds(width);
            const std::uint64_t column = line.text.size() + 1;
            line.text.append(spelled(value));
            if (index < read && !accepted(value, width)) {
                line.overflow_columns.insert(column);
            }
        }
        line.surplus = known && count > read;
        if (below(5) == 0) {
            line.text.append("  # note");
        }
        return line;
    }

private:
    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }

    // The range is worked out here from the width alone, not taken from
    // the core's own functions, so that the lint's bounds are checked.
    static bool accepted(std::int64_t value, unsigned width) {
        const std::int64_t lowest = -(std::int64_t{1} << (width - 1));
        const std::int64_t highest = (std::int64_t{1} << width) - 1;
        return value >= lowest && value <= highest;
    }

    std::int64_t value_near_bounds(unsigned width) {
        const std::int64_t bounds[] = {
            -(std::int64_t{1} << (width - 1)),
            (std::int64_t{1} << width) - 1,
            0,
            (std::int64_t{1} << (width - 1)) - 1,
        };
        const std::int64_t bound = bounds[below(std::size(bounds))];
        return bound + static_cast<std::int64_t>(below(5)) - 2;
    }

    // In decimal or in hex, with a sign for a negative value.
    std::string spelled(std::int64_t value) {
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const std::string sign = negative ? "-" : below(6) == 0 ? "+" : "";
        if (below(2) == 0) {
            return sign + std::to_string(magnitude);
        }
        return sign + std::string(spell_hex(magnitude).view());
    }

    std::mt19937_64 random_{0x6c696e74};
};

TEST(CommandTableProperty, SurplusAndOverflowAreFoundExactlyAsTheTableSays) {
    LineDraw draw;
    std::vector<DrawnLine> lines;
    std::string script;
    for (std::size_t index = 0; index < line_count; ++index) {
        lines.push_back(draw.next());
        script.append(lines.back().text).push_back('\n');
    }

    std::vector<bool> surplus_found(lines.size());
    std::vector<std::set<std::uint64_t>> overflow_found(lines.size());
    for (const Finding& finding : check_script(script, CodeSet::all()).findings) {
        if (finding.line == 0 || finding.line > lines.size()) {
            continue;
        }
        const std::size_t index = finding.line - 1;
        if (finding.code == Code::surplus_argument) {
            surplus_found[index] = true;
        } else if (finding.code == Code::field_overflow) {
            overflow_found[index].insert(finding.column);
        }
    }
    std::size_t surplus_lines = 0;
    std::size_t overflow_lines = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const DrawnLine& line = lines[index];
        EXPECT_EQ(surplus_found[index], line.surplus) << "line " << index + 1 << ": " << line.text;
        EXPECT_EQ(overflow_found[index], line.overflow_columns) << "line " << index + 1 << ": " << line.text;
        surplus_lines += line.surplus ? 1 : 0;
        overflow_lines += line.overflow_columns.empty() ? 0 : 1;
    }
    // The draw must reach both sides of each property to say anything.
    EXPECT_GT(surplus_lines, line_count / 10);
    EXPECT_LT(surplus_lines, line_count - line_count / 10);
    EXPECT_GT(overflow_lines, line_count / 10);
    EXPECT_LT(overflow_lines, line_count - line_count / 10);
}

}  // namespace
}  // namespace memscribe::lint
