/*
 * Runs a script through the lint's reading loop for the tests and keeps both the findings and the
 * command read on each line. check_script writes the text to a file, opens it and lets read_lines
 * hand the pieces to RecordedLines, which passes them on to one ScriptChecker and notes the result
 * at each line's end. The findings about the script as a whole come last, from end_script.
 */
#include "lint/lint_test_support.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/line_reader.hpp"
#include "lint/script_checker.hpp"
#include "support/work_directory.hpp"

namespace memscribe::lint::testing {

namespace {

// Checks each line as the lint does and keeps, besides the findings, the
// command read from it.
class RecordedLines {
public:
    RecordedLines(ScriptChecker& checker, CheckedScript& checked) : checker_(checker), checked_(checked) {}

    const char* scan(const char* from, const char* end) { return checker_.scan(from, end); }
    void take_part(std::string_view part) { checker_.take_part(part); }
    bool end_line(std::string_view rest, bool /*line_feed*/) {
        checker_.end_line(rest, checked_.findings);
        checked_.commands.push_back(checker_.line_command());
        return true;
    }

private:
    ScriptChecker& checker_;
    CheckedScript& checked_;
};

}  // namespace

CheckedScript check_script(std::string_view script, CodeSet enabled, std::size_t buffer_size) {
    // One folder for every script a test program checks; each check writes
    // its script over the last one's.
    static const memscribe::testing::WorkDirectory work;
    const std::string path = (work.path() / "script.stm").string();
    // The temporary stream is closed at the end of this statement, so the whole script is in the
    // file before it is opened below. Binary mode keeps line ends and stray bytes as given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
    const host::Descriptor file = host::open_for_reading(path);
    if (!file.is_open()) {
        throw std::runtime_error("cannot open " + path);
    }

    CheckedScript checked;
    ScriptChecker checker(enabled);
    RecordedLines lines(checker, checked);
    // The default size, npos, is cut down here to the reader's own capacity.
    BlockReader reader(file.get(), std::min(buffer_size, BlockReader::default_capacity));
    if (read_lines(reader, lines) != LinesRead::all) {
        throw std::runtime_error("cannot read " + path);
    }
    checker.end_script(checked.findings);
    return checked;
}

std::string listed(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings) {
        text.append(std::string(code_name(finding.code)) + " " + std::to_string(finding.column) + "-" +
                    std::to_string(finding.end_column) + " " + finding.message + "\n");
    }
    return text;
}

}  // namespace memscribe::lint::testing
