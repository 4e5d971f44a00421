// The man pages name every text the converter shows and every finding code,
// read from the tables the programs are built from and looked for in the
// pages as a reader sees them: rendered by each man page formatter found on
// the PATH (mandoc, groff). Without either the test is skipped. The pages'
// and the README's tables of commands and fields say what the command table
// says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_text.hpp"
#include "dump/codes.hpp"
#include "dump/texts.hpp"
#include "io/diagnostic_report.hpp"
#include "lint/finding.hpp"
#include "lint/usage_text.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "memscribe/spell_hex.hpp"
#include "support/file_tree.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

const fs::path doc_dir = MEMSCRIBE_DOC_DIR;
const fs::path hdl_dir = MEMSCRIBE_HDL_DIR;

// A formatter and the arguments that render a page to plain text, wide
// enough that no text is broken across lines, and unhyphenated; groff lays
// out the tables as man does for a page that asks for tbl.
struct Formatter {
    std::string name;
    std::vector<std::string> arguments;
};

const Formatter formatters[] = {
    {"mandoc", {"-T", "ascii", "-O", "width=200"}},
    {"groff", {"-t", "-man", "-T", "ascii", "-rLL=200n", "-rHY=0", "-P", "-cbu"}},
};

std::optional<fs::path> find_program(const std::string& name) {
    fs::path found = program_on_path(name);
    return found.empty() ? std::nullopt : std::optional<fs::path>(std::move(found));
}

// Squeezes every run of blanks to one space, as filled text may widen them.
std::string squeezed(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        if (byte == ' ' && !result.empty() && result.back() == ' ') {
            continue;
        }
        result.push_back(byte);
    }
    return result;
}

// The page's lines as rendered, overstrikes (a byte, a backspace and the
// byte again, for bold) undone and blanks squeezed.
std::vector<std::string> rendered_lines(const fs::path& program, const Formatter& formatter,
                                        const std::string& page) {
    const WorkDirectory work;
    ProgramRun run;
    run.program = program;
    run.argv.push_back(formatter.name);
    run.argv.insert(run.argv.end(), formatter.arguments.begin(), formatter.arguments.end());
    run.argv.push_back((doc_dir / page).string());
    run.working_directory = work.path();
    const ProgramResult result = run_program(run);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;

    std::string plain;
    for (const char byte : result.standard_output) {
        if (byte == '\b') {
            if (!plain.empty()) {
                plain.pop_back();
            }
        } else {
            plain.push_back(byte);
        }
    }
    std::vector<std::string> lines;
    std::string_view rest = plain;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        lines.push_back(squeezed(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
}

// Whether one line holds the parts in order, as a message shows them with a
// file name of any spelling between them.
bool shows(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    for (const std::string& line : lines) {
        std::size_t from = 0;
        bool found = true;
        for (const std::string& part : parts) {
            const std::size_t at = line.find(part, from);
            if (at == std::string::npos) {
                found = false;
                break;
            }
            from = at + part.size();
        }
        if (found) {
            return true;
        }
    }
    return false;
}

// A text cut at its placeholders, blanks squeezed.
std::vector<std::string> parts_of(std::string_view text) {
    std::vector<std::string> parts;
    for (;;) {
        std::size_t at = std::string_view::npos;
        std::size_t length = 0;
        for (const std::string_view placeholder : {console_text::input_name, console_text::output_name}) {
            const std::size_t found = text.find(placeholder);
            if (found < at) {
                at = found;
                length = placeholder.size();
            }
        }
        parts.push_back(squeezed(text.substr(0, at)));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + length);
    }
}

// Whether a line holds `word` with no letter, digit or hyphen on either side.
bool names(const std::vector<std::string>& lines, std::string_view word) {
    const auto part_of_word = [](char byte) {
        return std::isalnum(static_cast<unsigned char>(byte)) || byte == '-';
    };
    for (const std::string& line : lines) {
        for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if ((at == 0 || !part_of_word(line[at - 1])) &&
                (end == line.size() || !part_of_word(line[end]))) {
                return true;
            }
        }
    }
    return false;
}

// Each formatter found, with the lines it renders the page to.
template <typename Check>
void for_each_rendering(const std::string& page, Check check) {
    bool rendered = false;
    for (const Formatter& formatter : formatters) {
        if (const std::optional<fs::path> program = find_program(formatter.name)) {
            SCOPED_TRACE(page + " rendered by " + formatter.name);
            check(rendered_lines(*program, formatter, page));
            rendered = true;
        }
    }
    if (!rendered) {
        GTEST_SKIP() << "neither mandoc nor groff is on the PATH to render " << page;
    }
}

TEST(ManPages, ShowEveryConsoleTextOfTheConverter) {
    std::vector<std::string_view> texts = {console_text::banner_rule, console_text::input_file_label,
                                           console_text::output_file_label, console_text::end_of_file};
    for (const console_text::FailureText& failure : console_text::failure_texts) {
        texts.push_back(failure.message);
    }
    for_each_rendering("memscribe.1", [&](const std::vector<std::string>& lines) {
        for (const std::string_view text : texts) {
            EXPECT_TRUE(shows(lines, parts_of(text)))
                << "memscribe(1) lacks the console text '" << text << "'";
        }
    });
}

// Every code of a companion's table, by name, in its page.
template <typename Table>
void expect_every_code_named(const std::string& program, const Table& code_table) {
    for_each_rendering(program + ".1", [&](const std::vector<std::string>& lines) {
        for (const auto& row : code_table) {
            EXPECT_TRUE(names(lines, row.name)) << program << "(1) lacks the code '" << row.name << "'";
        }
    });
}

TEST(ManPages, NameEveryFindingCodeOfTheLint) {
    expect_every_code_named("memscribe-lint", lint::code_table);
}

// Where a word stands in a text, any case, each time.
std::size_t occurrences(const std::string& text, const std::string& word) {
    const auto lower = [](std::string value) {
        for (char& byte : value) {
            byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
        }
        return value;
    };
    const std::string haystack = lower(text);
    const std::string needle = lower(word);
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// The lint's page gives each code with its severity and default, as the code
// table has them, and one text of it: its entry opens with the table's
// summary and explanation, and says the summary's matter once, so that what
// follows adds to it rather than saying it again in other words.
TEST(ManPages, GiveEachLintCodeOneTextFromTheTable) {
    for_each_rendering("memscribe-lint.1", [&](const std::vector<std::string>& lines) {
        std::string page;
        for (const std::string& line : lines) {
            page.append(line).append(" ");
        }
        page = squeezed(page);
        const auto heading_of = [](const lint::LintCodeRow& row) {
            return std::string(row.name) + " (" + std::string(severity_name(row.severity)) +
                   (row.on_by_default ? ")" : ", off by default)");
        };
        // Each entry runs to the next code's heading, or to the next section.
        std::vector<std::size_t> starts = {page.find(" SUPPRESSION ")};
        for (const lint::LintCodeRow& row : lint::code_table) {
            starts.push_back(page.find(" " + heading_of(row) + " "));
        }
        for (const lint::LintCodeRow& row : lint::code_table) {
            const std::string heading = heading_of(row);
            EXPECT_TRUE(shows(lines, {heading})) << "memscribe-lint(1) lacks '" << heading << "'";
            const std::size_t begin = page.find(" " + heading + " ");
            if (begin == std::string::npos) {
                continue;
            }
            std::size_t end = page.size();
            for (const std::size_t start : starts) {
                if (start > begin && start < end) {
                    end = start;
                }
            }
            const std::string entry =
                page.substr(begin + heading.size() + 2, end - begin - heading.size() - 2);
            std::string summary(row.summary);
            summary.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(summary.front())));
            const std::string text = summary + ". " + std::string(row.explanation);
            EXPECT_EQ(entry.substr(0, text.size()), text)
                << "memscribe-lint(1)'s entry of " << row.name << " does not open with the table's text";
            // The summary's first words, which name what the code is about.
            std::string opening;
            std::size_t words = 0;
            for (const char byte : summary) {
                if (byte == ' ' && ++words == 3) {
                    break;
                }
                opening.push_back(byte);
            }
            EXPECT_EQ(occurrences(entry, opening), 1U)
                << "memscribe-lint(1)'s entry of " << row.name << " says '" << opening << "' again:\n"
                << entry;
        }
    });
}

TEST(ManPages, NameEveryFindingCodeOfTheDump) {
    expect_every_code_named("memscribe-dump", dump::code_table);
}

// The facts of the command table as the pages and the README put them.

// "wal [operand [data [strobe]]]", the field names in upper case for the
// README.
std::string synopsis(const CommandEntry& command, bool upper_case = false) {
    std::string text(command.keyword);
    for (std::size_t place = 0; place < command.arguments_read; ++place) {
        std::string name(layout_of(command.fields[place]).name);
        if (upper_case) {
            std::transform(name.begin(), name.end(), name.begin(), [](char byte) {
                return static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
            });
        }
        text.append(" [").append(name);
    }
    return text.append(command.arguments_read, ']');
}

std::string words_of(const CommandEntry& command) {
    return has_data_word(command) ? "command word, data word" : "command word";
}

// A field's default as the pages write it: 0, or in upper-case hex in all the
// field's digits (0x0F).
std::string default_of(const FieldLayout& layout) {
    if (layout.default_value == 0) {
        return "0";
    }
    std::string text = "0x";
    for (std::size_t digit = hex_digits_for(layout.width); digit-- > 0;) {
        text.push_back(hex_digit(layout.default_value >> (4 * digit), HexCase::upper));
    }
    return text;
}

// "39..8": a field's bits, highest first.
std::string bits_of(unsigned width, unsigned shift) {
    return std::to_string(shift + width - 1) + ".." + std::to_string(shift);
}

// "first": the place of the argument that fills a field, which is the same in
// every command that fills it; empty where no command or two places do.
std::string argument_filling(Field field) {
    const std::string ordinals[] = {"first", "second", "third"};
    std::string place;
    for (const CommandEntry& command : commands) {
        for (std::size_t at = 0; at < command.arguments_read; ++at) {
            if (command.fields[at] != field) {
                continue;
            }
            if (!place.empty() && place != ordinals[at]) {
                return "";
            }
            place = ordinals[at];
        }
    }
    return place;
}

// "wal 1, ral 2, wfi 6, slp 7", with each keyword quoted as `quote` gives.
std::string opcode_list(std::string_view quote) {
    std::string text;
    for (const CommandEntry& command : commands) {
        text.append(text.empty() ? "" : ", ")
            .append(quote)
            .append(command.keyword)
            .append(quote)
            .append(" ")
            .append(std::to_string(static_cast<unsigned>(command.opcode)));
    }
    return text;
}

std::string trimmed(std::string_view line) {
    const std::size_t begin = line.find_first_not_of(' ');
    const std::size_t end = line.find_last_not_of(' ');
    return begin == std::string_view::npos ? "" : std::string(line.substr(begin, end - begin + 1));
}

// The place of the first line, from `from` on, that is `text` once its
// outer blanks are gone; lines.size() for none.
std::size_t line_of(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t at = from; at < lines.size(); ++at) {
        if (trimmed(lines[at]) == text) {
            return at;
        }
    }
    return lines.size();
}

// The place of the first line that holds `text`; lines.size() for none.
std::size_t line_holding(const std::vector<std::string>& lines, const std::string& text) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
    return static_cast<std::size_t>(found - lines.begin());
}

// The word lines that the converter gives for one script line.
std::vector<std::string> word_lines(const std::string& script_line) {
    std::vector<std::string> lines;
    for (const InstructionWord word : encode_command(parse_stimulus_line(script_line))) {
        const WordLine spelled = spell_word(word);
        lines.emplace_back(spelled.data(), spelled.size() - 1);
    }
    return lines;
}

// The lines after the first that holds `marker` and no further text: the
// example's words, each alone on its line.
void expect_example_words(const std::vector<std::string>& lines, const std::string& marker,
                          const std::string& script_line) {
    const std::size_t found = line_holding(lines, marker);
    ASSERT_LT(found, lines.size()) << "no example after '" << marker << "'";
    std::vector<std::string> shown;
    for (std::size_t at = found + 1; at < lines.size() && shown.size() < word_lines(script_line).size();
         ++at) {
        const std::string text = trimmed(lines[at]);
        if (!text.empty() && text != "```") {
            shown.push_back(text);
        }
    }
    EXPECT_EQ(shown, word_lines(script_line)) << "the example of '" << script_line << "'";
}

TEST(ManPages, GiveEachCommandItsArgumentsOpcodeAndWordsFromTheTable) {
    for_each_rendering("memscribe-script.5", [&](const std::vector<std::string>& lines) {
        for (const CommandEntry& command : commands) {
            EXPECT_LT(line_of(lines, synopsis(command)), lines.size())
                << "memscribe-script(5)'s synopsis lacks '" << synopsis(command) << "'";
            const std::string row = synopsis(command) + " " +
                                    std::to_string(static_cast<unsigned>(command.opcode)) + " " +
                                    words_of(command);
            EXPECT_LT(line_of(lines, row), lines.size())
                << "memscribe-script(5) lacks the row '" << row << "'";
            for (std::size_t place = 0; place < command.arguments_read; ++place) {
                const FieldLayout& layout = layout_of(command.fields[place]);
                if (layout.default_value != 0) {
                    const std::string text = "the " + std::string(layout.name) + " of " +
                                             std::string(command.keyword) + ", which defaults to " +
                                             default_of(layout);
                    EXPECT_TRUE(shows(lines, {text})) << "memscribe-script(5) lacks '" << text << "'";
                }
            }
        }
    });
}

// Each field's row in the table of its word: the command word's rows after
// the line that brings them in, the data word's after the next.
TEST(ManPages, GiveEachFieldItsBitsArgumentAndDefaultFromTheTable) {
    for_each_rendering("memscribe-image.5", [&](const std::vector<std::string>& lines) {
        std::string with_data_word;
        for (const CommandEntry& command : commands) {
            if (has_data_word(command)) {
                with_data_word.append(with_data_word.empty() ? "" : " or ").append(command.keyword);
            }
        }
        const std::size_t command_table = line_holding(lines, "Every command gives a command word:");
        const std::size_t data_table =
            line_holding(lines, "A " + with_data_word +
                                    " command also gives a data word, directly after its command word:");
        ASSERT_LT(command_table, data_table)
            << "memscribe-image(5) lacks the lines that bring in the two words";
        const std::string opcode_row = bits_of(opcode_width, 0) + " opcode " + opcode_list("");
        EXPECT_LT(line_of(lines, opcode_row, command_table), data_table)
            << "memscribe-image(5)'s command word lacks '" << opcode_row << "'";
        for (std::size_t index = 0; index < field_layouts.size(); ++index) {
            const FieldLayout& layout = field_layouts[index];
            const std::string place = argument_filling(static_cast<Field>(index));
            ASSERT_FALSE(place.empty())
                << layout.name << " is filled from no one place, which the page cannot say";
            std::string row = bits_of(layout.width, layout.shift) + " " + std::string(layout.name) + " low " +
                              std::to_string(layout.width) + " bits of the " + place + " argument";
            if (layout.default_value != 0) {
                row.append(", by default " + default_of(layout));
            }
            const std::size_t at = line_of(lines, row, layout.in_data_word ? data_table : command_table);
            EXPECT_LT(at, lines.size()) << "memscribe-image(5) lacks the row '" << row << "'";
            if (!layout.in_data_word) {
                EXPECT_LT(at, data_table) << "memscribe-image(5) puts '" << row << "' in the data word";
            }
        }
        expect_example_words(lines, "The script line wal 0x10 0xA5 gives", "wal 0x10 0xA5");
    });
}

TEST(Readme, GivesEachCommandItsWordsDefaultsAndFieldsFromTheTable) {
    std::vector<std::string> lines;
    {
        const std::string readme = read_file(MEMSCRIBE_README_FILE);
        std::string_view rest = readme;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            lines.push_back(squeezed(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    const std::size_t header = line_of(lines, "| Command | Words | Defaults |");
    ASSERT_LT(header, lines.size()) << "the README has no table of commands";
    std::size_t rows = 0;
    for (std::size_t at = header + 2; at < lines.size() && lines[at].rfind("| `", 0) == 0; ++at) {
        ++rows;
    }
    EXPECT_EQ(rows, commands.size()) << "the README's table of commands has a row for each command";
    for (const CommandEntry& command : commands) {
        std::string defaults;
        for (std::size_t place = 0; place < command.arguments_read; ++place) {
            defaults.append(place == 0 ? "" : ", ").append(default_of(layout_of(command.fields[place])));
        }
        const std::string row =
            "| `" + synopsis(command, true) + "` | " + words_of(command) + " | " + defaults + " |";
        EXPECT_LT(line_of(lines, row, header), header + 2 + rows)
            << "the README's table lacks '" << row << "'";
    }

    // The prose under the table: each field's width, the command word's bits
    // and the opcodes.
    std::string prose;
    for (std::size_t at = header + 2 + rows; at < lines.size() && lines[at].rfind("```", 0) != 0; ++at) {
        prose.append(lines[at]).append(" ");
    }
    prose = squeezed(prose);
    for (const FieldLayout& layout : field_layouts) {
        std::string name(layout.name);
        std::transform(name.begin(), name.end(), name.begin(), [](char byte) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
        });
        std::string text = "the low " + std::to_string(layout.width) + " bits of `" + name + "`";
        if (!layout.in_data_word) {
            text.append(" in bits " + bits_of(layout.width, layout.shift));
        }
        EXPECT_NE(prose.find(text), std::string::npos) << "the README lacks '" << text << "': " << prose;
    }
    const std::string opcodes = "opcode (" + opcode_list("`") + ") in bits " + bits_of(opcode_width, 0);
    EXPECT_NE(prose.find(opcodes), std::string::npos) << "the README lacks '" << opcodes << "': " << prose;
    expect_example_words(lines, "The line `wal 0x10 0xA5` gives", "wal 0x10 0xA5");
}

// Every option that a companion's --help shows, and every form its --format
// takes there, in its page.
void expect_every_option_named(const std::string& program, const std::string& help) {
    std::vector<std::string> wanted;
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (std::sregex_iterator found(help.begin(), help.end(), option), end; found != end; ++found) {
        wanted.push_back(found->str());
    }
    for (const DiagnosticFormat format :
         {DiagnosticFormat::text, DiagnosticFormat::gcc, DiagnosticFormat::json, DiagnosticFormat::github,
          DiagnosticFormat::sarif}) {
        const std::string name(diagnostic_format_name(format));
        if (help.find(name + " (") != std::string::npos) {
            wanted.push_back(name);
        }
    }
    ASSERT_GT(wanted.size(), 5U) << help;
    for_each_rendering(program + ".1", [&](const std::vector<std::string>& lines) {
        for (const std::string& name : wanted) {
            EXPECT_TRUE(names(lines, name)) << program << "(1) lacks '" << name << "' of its --help";
        }
    });
}

TEST(ManPages, NameEveryOptionAndFormOfTheHelp) {
    expect_every_option_named("memscribe-lint", lint::usage_text::help());
    expect_every_option_named("memscribe-dump", dump::texts::help());
}

// Every match of the pattern's first group in `text`.
std::vector<std::string> matches_of(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), expression);
         match != std::sregex_iterator(); ++match) {
        found.push_back((*match)[1].str());
    }
    return found;
}

// The names the kit's files declare for a bench, as the page names them:
// without the prefix memscribe.vh gives them. Of memscribe_image, what a
// bench reaches: the module, its parameter, what it declares between its
// lint markers, and its first task.
std::set<std::string> kit_names() {
    std::set<std::string> names;
    const auto add = [&](const std::vector<std::string>& found) {
        for (std::string name : found) {
            for (const std::string prefix : {"MEMSCRIBE_", "memscribe_"}) {
                if (name.rfind(prefix, 0) == 0 && name != "memscribe_pkg" && name != "memscribe_words" &&
                    name != "memscribe_image") {
                    name.erase(0, prefix.size());
                }
            }
            names.insert(name);
        }
    };
    for (const std::string file : {"memscribe.vh", "memscribe_pkg.sv"}) {
        const std::string text = read_file(hdl_dir / file);
        add(matches_of(text, R"(localparam(?: \[[^\]]*\]| integer)? (\w+) =)"));
        add(matches_of(text, R"(function (?:automatic )?(?:logic )?(?:\[[^\]]*\] )?(\w+)[;(])"));
        add(matches_of(text, R"(package (\w+);)"));
    }
    std::string vhdl = read_file(hdl_dir / "memscribe_pkg.vhd");
    vhdl.resize(vhdl.find("package body"));
    add(matches_of(vhdl, R"(constant (\w+) :)"));
    add(matches_of(vhdl, R"(function (\w+)\()"));
    add(matches_of(vhdl, R"(procedure (\w+)\()"));
    add(matches_of(vhdl, R"(type (\w+) is)"));
    add(matches_of(vhdl, R"(package (\w+) is)"));
    const std::string loader = read_file(hdl_dir / "memscribe_image.v");
    add(matches_of(loader, R"(\nmodule (\w+);)"));
    add(matches_of(loader, R"(parameter integer (\w+) =)"));
    const std::size_t begin = loader.find("lint_save");
    const std::string reached = loader.substr(begin, loader.find("lint_restore") - begin);
    add(matches_of(reached, R"((?:reg \[[^\]]*\]|integer) (\w+))"));
    add({matches_of(loader, R"(task (\w+);)").at(0)});
    return names;
}

TEST(ManPages, NameEveryNameOfTheBenchKitAndEveryCodeOfItsLoaders) {
    const std::set<std::string> kit = kit_names();
    ASSERT_GT(kit.size(), 20U);
    std::set<std::string> codes;
    for (const std::string file : {"memscribe_image.v", "memscribe_pkg.vhd"}) {
        for (const std::string& code : matches_of(read_file(hdl_dir / file), R"(\[([a-z]+(?:-[a-z]+)+)\])")) {
            codes.insert(code);
        }
    }
    ASSERT_GT(codes.size(), 5U);
    for_each_rendering("memscribe-hdl.7", [&](const std::vector<std::string>& lines) {
        for (const std::string& name : kit) {
            EXPECT_TRUE(names(lines, name)) << "memscribe-hdl(7) lacks the name '" << name << "'";
        }
        for (const std::string& code : codes) {
            EXPECT_TRUE(names(lines, code)) << "memscribe-hdl(7) lacks the loader's code '" << code << "'";
        }
    });
}

}  // namespace
}  // namespace memscribe::testing
