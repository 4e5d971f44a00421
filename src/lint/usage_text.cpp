#include "lint/usage_text.hpp"

#include "lint/finding.hpp"

namespace memscribe::lint::usage_text {

std::string help() {
    return "Usage: memscribe-lint [OPTIONS] SCRIPT...\n"
           "Reports where a stimulus script likely does not mean what it says, reading\n"
           "each script exactly as memscribe does. '-' reads standard input.\n"
           "\n"
           "Options:\n"
           "  --format=FORMAT     text (the default: each finding, its line and a caret),\n"
           "                      gcc (one line per finding), json, or github (annotations\n"
           "                      for GitHub Actions)\n"
           "  --enable=CODE,...   report these codes too ('all' for every code)\n"
           "  --disable=CODE,...  do not report these codes\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n" +
           help_code_list(code_table) +
           "A comment holding 'memscribe-lint: disable=CODE[,CODE]' silences those codes\n"
           "on its line, and on a line of its own, on the next line too.\n"
           "\n"
           "Exit status: 0 no finding, 1 at least one finding, 2 a script could not be\n"
           "read, the output could not be written or the options are wrong.\n";
}

}  // namespace memscribe::lint::usage_text
