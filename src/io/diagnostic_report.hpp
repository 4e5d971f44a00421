#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
};

// The line under a diagnostic in the text form, as compilers show it: the
// line with its bytes made visible and tabs expanded to every eighth column,
// then a caret under `column` and tildes to `end_column` (1-based byte
// columns, the end included), each ending in a line feed. `kept` is the
// line's first bytes; a column past them shows no excerpt (an empty string).
std::string source_excerpt(std::string_view kept, std::uint64_t column, std::uint64_t end_column);

// Appends a JSON object's text field `"NAME": "TEXT"`, as the JSON form
// writes its fields: valid UTF-8 whatever `text` holds, and when it held bytes
// that are no UTF-8, a second field "NAME_bytes" with all its bytes in hex.
void append_json_text_field(std::string& json, std::string_view name, std::string_view text);

// The forms a companion program writes its diagnostics in.
enum class DiagnosticFormat : unsigned char {
    text,    // the one-line form, then the line and a caret under the column
    gcc,     // the one-line form alone: "file:line:col: severity: message [code]"
    json,    // one JSON array of diagnostics
    github,  // one workflow command per diagnostic, which GitHub Actions shows as an annotation
};

// The form's name, as --format takes it.
std::string_view diagnostic_format_name(DiagnosticFormat format);

// Writes diagnostics as they come, in one of the forms. It keeps none, so a
// file with diagnostics on every line takes no more memory than one with
// none.
class DiagnosticReport {
public:
    // `program` titles the github form's annotations.
    DiagnosticReport(std::string_view program, DiagnosticFormat format, BufferedOutput& output)
        : program_(program), format_(format), output_(output) {}

    // `line_kept` is the first bytes of the diagnostic's line, shown under it
    // in the text form; empty shows no line.
    void add(const Diagnostic& diagnostic, std::string_view line_kept = {});

    // Completes the document, which the JSON form needs.
    void finish();

    std::uint64_t count() const { return count_; }
    // Whether the output has failed, so that a long run can stop.
    bool output_lost() const { return output_.failed(); }

private:
    void add_json(const Diagnostic& diagnostic);
    void add_github(const Diagnostic& diagnostic);
    void write_number(std::uint64_t value);

    std::string_view program_;
    DiagnosticFormat format_;
    BufferedOutput& output_;
    std::uint64_t count_ = 0;
    std::string named_file_;  // the file of the last diagnostic in a one-line form,
    std::string shown_file_;  // and its name as that form shows it
};

}  // namespace memscribe
