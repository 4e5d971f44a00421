#pragma once

namespace memscribe::lint {

// The whole run: reads the options, checks every script named and reports
// what it finds on standard output. Returns the exit status: 0 without a
// finding, 1 with one, 2 when a script could not be read or the command
// line is wrong.
int run_lint(int argc, const char* const argv[]);

}  // namespace memscribe::lint
