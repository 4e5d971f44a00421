// libFuzzer target: any bytes are a whole file. The first byte sets the size
// of the read buffer, so that short lines are cut as a 64 KiB buffer cuts a
// long one; the rest is the file. It goes through the read loop, through the
// lint as a script and the dump's walk as an image, each read through that
// buffer and through the programs' own, and their findings through every
// report form. A breach of the properties below aborts, and libFuzzer keeps
// the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dump/codes.hpp"
#include "dump/image_walk.hpp"
#include "dump/texts.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/buffered_output.hpp"
#include "io/diagnostic_report.hpp"
#include "io/line_reader.hpp"
#include "lint/report.hpp"
#include "lint/script_checker.hpp"
#include "memscribe/image/decode_image.hpp"
#include "require.hpp"
#include "support/file_lines.hpp"
#include "support/host_text.hpp"
#include "support/strict_json.hpp"
#include "support/work_directory.hpp"

namespace {

using namespace memscribe;

using fuzzing::require;
using testing::FileLine;
using testing::lines_of;

// A folder of the target's own for the file and the reports, removed at exit
// by the object that holds its name (a handler registered with atexit while
// the name is made would run after the name is destroyed).
const std::filesystem::path& scratch() {
    static const testing::WorkDirectory folder;
    return folder.path();
}

std::string read_back(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Opens `path` and walks it with `walk`, given a reader of `capacity` bytes.
template <typename Walk>
LinesRead read_file(const std::filesystem::path& path, std::size_t capacity, Walk walk) {
    const host::Descriptor file = host::open_for_reading(path.string());
    require(file.is_open(), "the file opens");
    BlockReader reader(file.get(), capacity);
    return walk(reader);
}

// Rebuilds each line from its parts and its end.
struct RecordedLines {
    static const char* scan(const char* from, const char* end) {
        return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end + 1 - from)));
    }
    void take_part(std::string_view part) { text.append(part); }
    bool end_line(std::string_view rest, bool line_feed) {
        require(rest.data()[rest.size()] == '\n', "a line feed follows each line's rest");
        lines.push_back({text.append(rest), line_feed});
        text.clear();
        return true;
    }
    std::string text;
    std::vector<FileLine> lines;
};

// A lint finding with the line it is on, as the report shows it.
struct LintFinding {
    lint::Finding finding;
    std::string line_kept;
};

struct CheckedLines {
    lint::ScriptChecker& checker;
    std::vector<LintFinding>& found;
    std::vector<lint::Finding> findings;

    const char* scan(const char* from, const char* end) { return checker.scan(from, end); }
    void take_part(std::string_view part) { checker.take_part(part); }
    bool end_line(std::string_view rest, bool /*line_feed*/) {
        checker.end_line(rest, findings);
        for (lint::Finding& finding : findings) {
            found.push_back({std::move(finding), std::string(checker.line_kept())});
        }
        findings.clear();
        return true;
    }
};

std::vector<LintFinding> lint_findings(const std::filesystem::path& path, std::size_t capacity) {
    std::vector<LintFinding> found;
    lint::ScriptChecker checker(lint::CodeSet::all());
    read_file(path, capacity, [&](BlockReader& reader) {
        CheckedLines lines{checker, found, {}};
        require(read_lines(reader, lines) == LinesRead::all, "the script is read to its end");
        return LinesRead::all;
    });
    std::vector<lint::Finding> whole;
    checker.end_script(whole);
    for (lint::Finding& finding : whole) {
        found.push_back({std::move(finding), {}});
    }
    return found;
}

bool same(const lint::Finding& left, const lint::Finding& right) {
    return left.code == right.code && left.line == right.line && left.column == right.column &&
           left.end_column == right.end_column && left.message == right.message &&
           left.suggestion == right.suggestion && left.whole_script == right.whole_script;
}

// The dump's walk, keeping every step.
struct Steps {
    void take(const DecodeStep& step) { steps.push_back(step); }
    static bool output_lost() { return false; }
    std::vector<DecodeStep> steps;
};

std::vector<DecodeStep> image_steps(const std::filesystem::path& path, std::size_t capacity) {
    Steps steps;
    read_file(path, capacity, [&](BlockReader& reader) {
        require(dump::walk_image(reader, steps) == LinesRead::all, "the image is read to its end");
        return LinesRead::all;
    });
    return steps.steps;
}

bool same(const DecodeStep& left, const DecodeStep& right) {
    if (left.word.has_value() != right.word.has_value() ||
        left.command.has_value() != right.command.has_value() ||
        left.findings.count != right.findings.count) {
        return false;
    }
    if (left.word && (left.word->index != right.word->index || left.word->line != right.word->line ||
                      left.word->value != right.word->value || left.word->readable != right.word->readable)) {
        return false;
    }
    if (left.command &&
        (left.command->index != right.command->index || left.command->opcode != right.command->opcode ||
         left.command->words != right.command->words)) {
        return false;
    }
    for (std::size_t i = 0; i < left.findings.count; ++i) {
        const Finding& a = left.findings.items[i];
        const Finding& b = right.findings.items[i];
        if (a.kind != b.kind || a.line != b.line || a.column != b.column || a.number != b.number) {
            return false;
        }
    }
    return true;
}

std::size_t count_of(std::string_view text, char wanted) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += byte == wanted ? 1 : 0;
    }
    return count;
}

std::size_t lines_starting(std::string_view text, std::string_view start) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        count += text.substr(at, start.size()) == start ? 1 : 0;
        if (text.find('\n', at) == std::string_view::npos) {
            break;
        }
    }
    return count;
}

bool has_control_byte_but_line_feed(std::string_view text) {
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x20 && byte != '\n') || code == 0x7F) {
            return true;
        }
    }
    return false;
}

// What `add` writes through a report of its own, and how many findings.
template <typename Add>
std::string written(Add add, std::uint64_t* count) {
    const std::filesystem::path path = scratch() / "report.txt";
    {
        const host::Descriptor file = host::open_for_writing_locked(path.string());
        require(file.is_open(), "the report opens");
        BufferedOutput output(file.get());
        *count = add(output);
        require(output.flush(), "the report is written");
    }
    // Written in text mode: on Windows each line feed became CR LF.
    return testing::without_host_line_ends(read_back(path));
}

std::uint64_t add_lint_findings(DiagnosticFormat format, BufferedOutput& output, std::string_view name,
                                const std::vector<LintFinding>& found) {
    lint::Report report(format, output);
    for (const LintFinding& one : found) {
        report.add(name, one.finding, one.line_kept);
    }
    report.finish();
    return report.count();
}

std::uint64_t add_dump_findings(DiagnosticFormat format, BufferedOutput& output, std::string_view name,
                                const std::vector<DecodeStep>& image) {
    DiagnosticReport report("memscribe-dump", format, output);
    for (const DecodeStep& step : image) {
        for (const Finding& finding : step.findings) {
            const auto& row = row_of(dump::code_table, dump::code_of(finding.kind));
            const std::string message = dump::texts::message(finding);
            report.add(Diagnostic{
                name, finding.line, finding.column, finding.column, row.severity, row.name, message, {}});
        }
    }
    report.finish();
    return report.count();
}

// What a report in `format` must be, holding `count` findings. A report
// that is not is shown, for the one who replays the input.
void check_report(DiagnosticFormat format, std::string_view report, std::uint64_t count) {
    if (std::getenv("MEMSCRIBE_FUZZ_SHOW_REPORTS") != nullptr) {
        std::fwrite(report.data(), 1, report.size(), stderr);
    }
    switch (format) {
        case DiagnosticFormat::json:
            require(testing::is_strict_json(report), "the JSON is strict UTF-8 JSON");
            // One object a line.
            require(count_of(report, '{') >= count && lines_starting(report, "  {") == count,
                    "the JSON holds every finding");
            break;
        case DiagnosticFormat::gcc:
            require(count_of(report, '\n') == count, "one line per finding: no name or message ends one");
            require(!has_control_byte_but_line_feed(report), "no control byte leaves its field");
            break;
        case DiagnosticFormat::github:
            // The toolkit's escapes cover the line ends only.
            require(count_of(report, '\n') == count, "one command per finding: no name or message ends one");
            require(count_of(report, '\r') == 0, "no carriage return leaves its field");
            break;
        case DiagnosticFormat::sarif:
            require(testing::is_strict_json(report), "the SARIF log is strict UTF-8 JSON");
            // One result a line.
            require(lines_starting(report, "        {\"ruleId\"") == count, "the log holds every finding");
            break;
        case DiagnosticFormat::text:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t capacity = 1 + data[0] % 128;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::filesystem::path path = scratch() / "input.stm";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    // The read loop hands over every line whole, at every cut.
    read_file(path, capacity, [&](BlockReader& reader) {
        RecordedLines recorded;
        require(read_lines(reader, recorded) == LinesRead::all, "the file is read to its end");
        require(recorded.lines == lines_of(testing::as_read_in_text_mode(file)),
                "the lines the file holds, each whole");
        return LinesRead::all;
    });

    // Where the buffer cuts the lines changes nothing the programs find.
    const std::vector<LintFinding> lint_found = lint_findings(path, capacity);
    const std::vector<LintFinding> lint_whole = lint_findings(path, BlockReader::default_capacity);
    require(lint_found.size() == lint_whole.size(), "the lint finds as much through any buffer");
    for (std::size_t i = 0; i < lint_found.size(); ++i) {
        require(same(lint_found[i].finding, lint_whole[i].finding),
                "the lint finds the same through any buffer");
    }
    const std::vector<DecodeStep> image = image_steps(path, capacity);
    const std::vector<DecodeStep> image_whole = image_steps(path, BlockReader::default_capacity);
    require(image.size() == image_whole.size(), "the dump takes as many steps through any buffer");
    for (std::size_t i = 0; i < image.size(); ++i) {
        require(same(image[i], image_whole[i]), "the dump takes the same steps through any buffer");
    }

    // The file's first line stands for its name, whatever bytes it holds.
    const std::string name = file.substr(0, std::min<std::size_t>(file.find('\n'), 24));
    for (const DiagnosticFormat format :
         {DiagnosticFormat::text, DiagnosticFormat::gcc, DiagnosticFormat::json, DiagnosticFormat::github,
          DiagnosticFormat::sarif}) {
        std::uint64_t count = 0;
        std::string report = written(
            [&](BufferedOutput& output) { return add_lint_findings(format, output, name, lint_found); },
            &count);
        check_report(format, report, count);
        report = written(
            [&](BufferedOutput& output) { return add_dump_findings(format, output, name, image); }, &count);
        check_report(format, report, count);
    }
    return 0;
}
