#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace memscribe {

// Where a finding lies: the file as named on the command line (or "<stdin>"),
// and a 1-based line and byte column.
struct SourcePlace {
    std::string_view file;
    std::uint64_t line;
    std::uint64_t column;
};

// A finding in the one-line form that compilers print and editors read:
// "file:line:col: severity: message", then " [code]" when there is a code.
std::string diagnostic_line(const SourcePlace& place, std::string_view severity, std::string_view message,
                            std::string_view code = {});

}  // namespace memscribe
