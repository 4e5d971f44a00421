// Over random lines, the lint reports surplus-argument exactly when a line
// holds more arguments than its command reads, and field-overflow exactly for
// the values read that lie outside what their field accepts, both as the
// command table says. The lines are drawn from a fixed seed, so every run
// checks the same ones. Then every command, with each argument at and past
// its field's bounds, goes through the converter's reading and encoder, the
// decoder and the lint, which must agree on each field.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lint/lint_test_support.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/image/decode_image.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {
namespace {

using testing::check_script;

constexpr std::size_t line_count = 4000;
constexpr std::size_t most_arguments = 6;

// The range of a field of `width` bits, worked out here from the width
// alone, not taken from the core's own functions, so that the bounds of the
// programs are checked: down to the lowest two's-complement value, up to the
// highest unsigned one.
std::int64_t lowest_of(unsigned width) {
    return -(std::int64_t{1} << (width - 1));
}
std::int64_t highest_of(unsigned width) {
    return (std::int64_t{1} << width) - 1;
}
bool accepted(std::int64_t value, unsigned width) {
    return value >= lowest_of(width) && value <= highest_of(width);
}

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

// The values at and just past the bounds of a field of `width` bits.
std::vector<std::int64_t> values_at_and_past_bounds(unsigned width) {
    return {lowest_of(width) - 1, lowest_of(width), -1, 0, 1, highest_of(width), highest_of(width) + 1};
}

// One command line of the table's `command`: its first `given` arguments,
// the one at `place` holding `value` and the others `others`.
struct BoundLine {
    const CommandEntry& command;
    std::size_t given = 0;
    std::size_t place = 0;
    std::int64_t value = 0;
    std::int64_t others = 1;

    std::vector<std::int64_t> arguments() const {
        std::vector<std::int64_t> values(given, others);
        if (place < given) {
            values[place] = value;
        }
        return values;
    }
    std::string text() const {
        std::string line(command.keyword);
        for (const std::int64_t argument : arguments()) {
            line.append(" ").append(std::to_string(argument));
        }
        return line;
    }
    // The 1-based column of the argument at `place`.
    std::uint64_t column() const {
        std::uint64_t column = command.keyword.size() + 2;
        const std::vector<std::int64_t> values = arguments();
        for (std::size_t index = 0; index < place; ++index) {
            column += std::to_string(values[index]).size() + 1;
        }
        return column;
    }
};

// What a field holds for the line: the low `width` bits of its argument, or
// its default when the line gives none.
std::uint64_t expected_field(const BoundLine& line, std::size_t place) {
    const FieldLayout& layout = layout_of(line.command.fields[place]);
    if (place >= line.given) {
        return layout.default_value;
    }
    const std::uint64_t mask = (std::uint64_t{1} << layout.width) - 1;
    return static_cast<std::uint64_t>(line.arguments()[place]) & mask;
}

void check_agreement(const BoundLine& line) {
    const std::string text = line.text();
    SCOPED_TRACE(text);
    const CommandEntry& command = line.command;
    const EncodedCommand encoded = encode_command(parse_stimulus_line(text));
    bool data_word = false;
    for (std::size_t place = 0; place < command.arguments_read; ++place) {
        data_word = data_word || layout_of(command.fields[place]).in_data_word;
    }
    ASSERT_EQ(encoded.count, data_word ? 2U : 1U);

    // Each field is found where its layout puts it, with the bits the table's
    // width keeps, and the decoder reads back the same.
    std::vector<InstructionWord> words(encoded.begin(), encoded.end());
    words.push_back(end_word);
    const DecodedImage image = decode_words(words);
    ASSERT_TRUE(image.findings.empty());
    ASSERT_EQ(image.commands.size(), 1U);
    const DecodedCommand& decoded = image.commands.front();
    EXPECT_EQ(decoded.opcode, command.opcode);
    EXPECT_EQ(encoded.words[0] & 0xFF, static_cast<InstructionWord>(command.opcode));
    for (std::size_t place = 0; place < command.arguments_read; ++place) {
        const Field field = command.fields[place];
        const FieldLayout& layout = layout_of(field);
        const std::uint64_t expected = expected_field(line, place);
        SCOPED_TRACE(std::string(layout.name));
        const InstructionWord word = encoded.words[layout.in_data_word ? 1 : 0];
        EXPECT_EQ((word >> layout.shift) & ((std::uint64_t{1} << layout.width) - 1), expected);
        EXPECT_EQ(decoded.field(field), expected);
    }

    // The lint tells a value past its field's bounds, with the bits that are
    // written, and no other; and a data word of all zeros exactly when the
    // encoder writes one.
    const testing::CheckedScript checked = testing::check_script(text + "\n", CodeSet::all());
    bool overflow_told = false;
    bool zero_data_word_told = false;
    for (const Finding& finding : checked.findings) {
        if (finding.code == Code::field_overflow) {
            overflow_told = true;
            EXPECT_EQ(finding.column, line.column()) << finding.message;
            const unsigned width = layout_of(command.fields[line.place]).width;
            EXPECT_NE(finding.message.find("in " + std::to_string(width) + " bits; only " +
                                           std::string(spell_hex(expected_field(line, line.place)).view()) +
                                           " is written"),
                      std::string::npos)
                << finding.message;
        }
        zero_data_word_told = zero_data_word_told || finding.code == Code::zero_data_word;
    }
    EXPECT_EQ(overflow_told,
              line.place < line.given && !accepted(line.value, layout_of(command.fields[line.place]).width));
    EXPECT_EQ(zero_data_word_told, data_word && encoded.words[1] == 0);
    ASSERT_EQ(checked.commands.size(), 1U);
    EXPECT_EQ(encode_command(checked.commands.front()).words, encoded.words);
}

TEST(CommandTableProperty, ConverterDecoderAndLintAgreeOnEveryFieldAtItsBounds) {
    for (const CommandEntry& command : commands) {
        for (std::size_t given = 0; given <= command.arguments_read; ++given) {
            for (std::size_t place = 0; place < command.arguments_read; ++place) {
                const unsigned width = layout_of(command.fields[place]).width;
                for (const std::int64_t value : values_at_and_past_bounds(width)) {
                    check_agreement(BoundLine{command, given, place, value});
                }
            }
        }
        // Every argument 0: a data word of all zeros, where there is one.
        check_agreement(BoundLine{command, command.arguments_read, 0, 0, 0});
    }
}

}  // namespace
}  // namespace memscribe::lint
