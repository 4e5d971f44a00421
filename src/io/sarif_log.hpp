#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/diagnostic_report.hpp"

// The pieces of the SARIF 2.1.0 form, which DiagnosticReport writes as the
// diagnostics come: the head, one result a diagnostic, the tail.
namespace memscribe::sarif {

// A file name as a SARIF artifact's URI: a relative reference, in which
// every byte but letters, digits, "-._~" and the folder separator '/' is
// percent-encoded, so that any name, bytes that are no UTF-8 included, comes
// back exactly when decoded.
std::string file_uri(std::string_view name);

// The 1-based column, in Unicode code points as the log counts them, of the
// 1-based byte column `byte_column` in a line whose first bytes are `kept`.
// A byte that is no part of well-formed UTF-8 counts as one code point, as
// it reads as one replacement character; bytes past `kept` count one each.
std::uint64_t code_point_column(std::string_view kept, std::uint64_t byte_column);

// The log up to its first result: the tool with its rules.
std::string log_head(std::string_view program, const SarifTool& tool);

// One result, as an element of the results array; `line_kept` is the first
// bytes of its line, from which its columns are counted.
std::string result(const Diagnostic& diagnostic, std::string_view line_kept, const SarifTool& tool);

// The log after its last result, or after its head when it has none.
std::string_view log_tail(bool any_result);

}  // namespace memscribe::sarif
