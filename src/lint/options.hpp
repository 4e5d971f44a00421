#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/diagnostic_report.hpp"
#include "lint/finding.hpp"

namespace memscribe::lint {

struct Options {
    DiagnosticFormat format = DiagnosticFormat::text;
    CodeSet enabled = CodeSet::defaults();
    std::vector<std::string> scripts;  // "-" is standard input
    // A finding of this severity or a worse one makes the exit status 1.
    Severity fail_on = Severity::note;
    std::optional<Code> explain;  // the code whose explanation to show
    bool list_codes = false;
    bool fix = false;   // write the suggestions into the scripts
    bool diff = false;  // show what --fix would do, as a diff
    bool help = false;
    bool version = false;
};

// The options, or what is wrong with the command line: `error` is then a
// whole message, and the options are not to be used.
struct ParsedOptions {
    Options options;
    std::string error;
};

// Reads the command line: options first or among the scripts, "--" ends the
// options. --enable and --disable apply in order, so a later one wins.
ParsedOptions parse_options(int argc, const char* const argv[]);

}  // namespace memscribe::lint
