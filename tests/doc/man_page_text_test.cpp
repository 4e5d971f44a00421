// The man pages name every text the converter shows and every finding code,
// read from the tables the programs are built from and looked for in the
// pages as a reader sees them: rendered by each man page formatter found on
// the PATH (mandoc, groff). Without either the test is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_text.hpp"
#include "dump/codes.hpp"
#include "lint/finding.hpp"
#include "support/run_program.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

const fs::path doc_dir = MEMSCRIBE_DOC_DIR;

// A formatter and the arguments that render a page to plain text, wide
// enough that no text is broken across lines, and unhyphenated.
struct Formatter {
    std::string name;
    std::vector<std::string> arguments;
};

const Formatter formatters[] = {
    {"mandoc", {"-T", "ascii", "-O", "width=200"}},
    {"groff", {"-man", "-T", "ascii", "-rLL=200n", "-rHY=0", "-P", "-cbu"}},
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

}  // namespace
}  // namespace memscribe::testing
