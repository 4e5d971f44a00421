#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/buffered_output.hpp"
#include "io/diagnostic_codes.hpp"

namespace memscribe {

// One place where a file likely does not hold what was meant. Columns are
// 1-based byte columns; `end_column` is the last byte of the range, so a
// range of one byte has end_column == column.
struct Diagnostic {
    std::string_view file;  // as named on the command line, or "<stdin>"
    std::uint64_t line;
    std::uint64_t column;
    std::uint64_t end_column;
    Severity severity;
    std::string_view code;
    std::string_view message;     // written whole, ending without a stop
    std::string_view suggestion;  // what the range likely should hold; empty when none fits
    // About the file as a whole, at no line of it: line 1, column 1.
    bool whole_file = false;
    // A second place the diagnostic is about, in another file: the line of a
    // script that gives what its image lacks. No file: none.
    std::string_view also_file{};
    std::uint64_t also_line = 0;
    std::uint64_t also_column = 0;
};

// The line under a diagnostic in the text form, as compilers show it: the
// line with its bytes made visible and tabs expanded to every eighth column,
// then a caret under `column` and tildes to `end_column` (1-based byte
// columns, the end included), each ending in a line feed. `kept` is the
// line's first bytes; a column past them shows no excerpt (an empty string).
std::string source_excerpt(std::string_view kept, std::uint64_t column, std::uint64_t end_column);

// The forms a companion program writes its diagnostics in.
enum class DiagnosticFormat : unsigned char {
    text,    // the one-line form, then the line and a caret under the column
    gcc,     // the one-line form alone: "file:line:col: severity: message [code]"
    json,    // one JSON array of diagnostics
    github,  // one workflow command per diagnostic, which GitHub Actions shows as an annotation
    sarif,   // one SARIF 2.1.0 log, which code scanning services and SARIF viewers read
};

// The form's name, as --format takes it.
std::string_view diagnostic_format_name(DiagnosticFormat format);

// A code of a program's table as a SARIF log describes it to its readers.
struct SarifRule {
    std::string_view name;
    Severity severity;
    bool on_by_default;
    std::string_view summary;
    std::string_view explanation;
};

// The rules of a program's code table.
template <typename Table>
std::vector<SarifRule> sarif_rules(const Table& table) {
    std::vector<SarifRule> rules;
    rules.reserve(table.size());
    for (const auto& row : table) {
        rules.push_back({row.name, row.severity, row.on_by_default, row.summary, row.explanation});
    }
    return rules;
}

// What a SARIF log says of the program that wrote it: its version, where its
// manual is (a URI), and its rules, one for each code it reports.
struct SarifTool {
    std::string_view version;
    std::string_view help_uri;
    std::vector<SarifRule> rules;
};

// Writes diagnostics as they come, in one of the forms. It keeps none, so a
// file with diagnostics on every line takes no more memory than one with
// none.
class DiagnosticReport {
public:
    // `program` titles the github form's annotations and names the SARIF
    // log's tool, which `tool` describes.
    DiagnosticReport(std::string_view program, DiagnosticFormat format, BufferedOutput& output,
                     SarifTool tool = {})
        : program_(program), format_(format), output_(output), tool_(std::move(tool)) {}

    // `line_kept` is the first bytes of the diagnostic's line, shown under it
    // in the text form; empty shows no line.
    void add(const Diagnostic& diagnostic, std::string_view line_kept = {});

    // Completes the document, which the JSON and SARIF forms need.
    void finish();

    std::uint64_t count() const { return count_; }
    // Whether the output has failed, so that a long run can stop.
    bool output_lost() const { return output_.failed(); }

private:
    void add_json(const Diagnostic& diagnostic);
    void add_github(const Diagnostic& diagnostic);
    void add_sarif(const Diagnostic& diagnostic, std::string_view line_kept);
    void write_number(std::uint64_t value);

    std::string_view program_;
    DiagnosticFormat format_;
    BufferedOutput& output_;
    SarifTool tool_;
    std::uint64_t count_ = 0;
    std::string named_file_;  // the file of the last diagnostic in a one-line form,
    std::string shown_file_;  // and its name as that form shows it
};

}  // namespace memscribe
