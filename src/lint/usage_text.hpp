#pragma once

#include <string_view>

// The texts memscribe-lint shows besides findings.
namespace memscribe::lint::usage_text {

inline constexpr std::string_view program = "memscribe-lint";

inline constexpr std::string_view help =
    "Usage: memscribe-lint [OPTIONS] SCRIPT...\n"
    "Reports where a stimulus script likely does not mean what it says, reading\n"
    "each script exactly as memscribe does. '-' reads standard input.\n"
    "\n"
    "Options:\n"
    "  --format=FORMAT     text (the default: each finding, its line and a caret),\n"
    "                      gcc (one line per finding) or json\n"
    "  --enable=CODE,...   report these codes too ('all' for every code)\n"
    "  --disable=CODE,...  do not report these codes\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Codes: unknown-command, number-stops-early, not-a-number, out-of-range,\n"
    "field-overflow, surplus-argument, zero-data-word, octal (off by default),\n"
    "stray-byte, image-is-script, image-elsewhere, no-command.\n"
    "A comment holding 'memscribe-lint: disable=CODE[,CODE]' silences those codes\n"
    "on its line, and on a line of its own, on the next line too.\n"
    "\n"
    "Exit status: 0 no finding, 1 at least one finding, 2 a script could not be\n"
    "read or the options are wrong.\n";

}  // namespace memscribe::lint::usage_text
