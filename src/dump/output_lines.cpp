/*
 * Spells decoded image words as listing rows and decoded commands as script lines, each built in
 * an OutputLine that the caller owns. Each of the three formatters clears that line first and ends
 * it with a line feed, so DumpWriter can use one line for a whole image, provided it writes the
 * text out before the next call. Pieces are chained left to right, and whatever passes the line's
 * capacity is dropped without a sign.
 */
#include "dump/output_lines.hpp"

#include <algorithm>
#include <cstring>

#include "memscribe/script/lint_suppression.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::dump {

namespace {

// The listing's columns: the word's place, its value, then the meaning, which
// starts with the keyword's column for command words and one column further
// in, past where a keyword stands, for data words.
constexpr std::size_t index_width = 6;
constexpr std::size_t value_digits = hex_digits_for(instruction_word_bits);
constexpr std::size_t keyword_width = 6;
constexpr std::string_view gap = "  ";

// The fields that lie in one word (the command word, or the data word behind
// it), in the table's order, each by its name and in as many digits as it
// takes.
template <bool in_data_word>
OutputLine& append_word_fields(OutputLine& line, InstructionWord word) {
    // Puts the gap between fields only, so the caller decides what stands before the first one and
    // a row has no trailing blanks.
    bool first = true;
    for_each_field([&](auto field) {
        constexpr FieldLayout layout = layout_of(decltype(field)::value);
        if constexpr (layout.in_data_word == in_data_word) {
            if (!first) {
                line.append(gap);
            }
            first = false;
            line.append(layout.name).append(" ").hex(field_value(field, word), hex_digits_for(layout.width));
        }
    });
    return line;
}

}  // namespace

// Reached from append() when the text is too long. The shortened text fits exactly, so the call
// back into append() copies it and cannot come here again.
OutputLine& OutputLine::append_cut(std::string_view text) {
    return append(text.substr(0, capacity - size_));
}

OutputLine& OutputLine::spaces_cut(std::size_t count) {
    return spaces(std::min(count, capacity - size_));
}

OutputLine& OutputLine::hex(std::uint64_t value, std::size_t digits) {
    return append(spell_hex(value, digits).view());
}

// Digits are filled in from the array's end, lowest first. The largest 64-bit value,
// 18446744073709551615, takes all 20 places, and the do loop runs once for 0 so that it prints
// "0". For 42 in width 6, begin goes from 20 to 18, length is 2 and four spaces come first.
OutputLine& OutputLine::decimal(std::uint64_t value, std::size_t width) {
    std::array<char, 20> text{};
    std::size_t begin = text.size();
    do {
        text[--begin] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const std::size_t length = text.size() - begin;
    if (length < width) {
        spaces(width - length);
    }
    return append(std::string_view(text.data() + begin, length));
}

std::string_view keyword(Opcode opcode) {
    const CommandEntry* const command = find_command(opcode);
    return command != nullptr ? command->keyword : "?";
}

void format_listing_row(const DecodedWord& word, OutputLine& line) {
    line.clear();
    line.decimal(word.index, index_width).append(gap);
    if (word.readable) {
        line.hex(word.value, value_digits);
    } else {
        // One "?" and value_digits + 1 spaces are as wide as "0x" and value_digits digits, so the
        // later columns stay in line.
        line.append("?").spaces(value_digits + 1);
    }
    line.append(gap);
    switch (word.role) {
        case WordRole::command: {
            if (!word.readable) {
                line.append("?")
                    .spaces(keyword_width - 1)
                    .append("not a word (line ")
                    .decimal(word.line)
                    .append(")");
                break;
            }
            const std::uint8_t opcode = opcode_field(word.value);
            const std::string_view name = keyword(known_opcode(opcode));
            // The subtraction is unsigned, so a keyword must not be longer than keyword_width;
            // "wal" gets three spaces.
            append_word_fields<false>(line.append(name).spaces(keyword_width - name.size()), word.value);
            // The keyword column shows only "?" here, so the raw opcode is added to tell such
            // words apart.
            if (known_opcode(opcode) == Opcode::none) {
                line.append("  opcode ").hex(opcode, hex_digits_for(opcode_width));
            }
            break;
        }
        case WordRole::data: {
            line.spaces(keyword_width);
            if (!word.readable) {
                line.append("not a word (line ").decimal(word.line).append(")");
                break;
            }
            append_word_fields<true>(line, word.value);
            break;
        }
        case WordRole::end:
            line.append("end");
            break;
        case WordRole::after_end:
            line.append("after the end word");
            break;
    }
    // DumpWriter::write_row_with_source takes the last byte off as this line feed, so a row has to
    // stay within the capacity.
    line.append("\n");
}

namespace {

// A comment's text that silences one code of memscribe-lint.
OutputLine& append_suppression(OutputLine& line, std::string_view code) {
    // Nothing is put between `disable` and the code, and the caller has to open the comment with
    // "#" itself.
    return line.append(lint_suppression::directive)
        .append(" ")
        .append(lint_suppression::disable)
        .append(code);
}

}  // namespace

void format_script_line(const DecodedCommand& command, OutputLine& line) {
    line.clear();
    const bool known = visit_command(command.opcode, [&](auto index) {
        constexpr const CommandEntry& entry = commands[index];
        line.append(entry.keyword);
        for_each_argument<index>([&](auto place) {
            constexpr Field field = entry.fields[place];
            constexpr FieldLayout layout = layout_of(field);
            // Fields that need all their digits keep leading zeros, as in 0x0f; the others are as
            // short as their value allows, as in 0x10.
            line.append(" ").hex(command.field(field), layout.all_digits ? hex_digits_for(layout.width) : 1);
        });
        // The second word is looked at only for commands that have one, and it counts as zero only
        // when all its fields are.
        if (has_data_word(entry) && command.words[1] == 0) {
            // Meant: the image holds this word. Said so for the lint, which
            // would take it for a slip.
            append_suppression(line.append("  # "), lint_suppression::zero_data_word);
        }
    });
    // The visitor has appended nothing in this case, so "#" starts the line and the whole of it is
    // a comment.
    if (!known) {
        line.append("# no command at word ")
            .decimal(command.index)
            .append(" (line ")
            .decimal(command.line)
            .append(")");
    }
    line.append("\n");
}

void format_no_command_line(OutputLine& line) {
    line.clear();
    append_suppression(line.append("# the image holds the end word alone; "), lint_suppression::no_command)
        .append("\n");
}

}  // namespace memscribe::dump
