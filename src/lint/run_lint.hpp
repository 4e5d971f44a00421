#pragma once

#include "host/host.hpp"

namespace memscribe::lint {

// The whole run: reads the options, checks every script named and reports
// what it finds on standard output; `closed` says which standard
// descriptors were closed at start. Returns the exit status: 0 without a
// finding, 1 with one, 2 when a script could not be read, standard output
// is closed or could not be written, or the command line is wrong.
int run_lint(int argc, const char* const argv[], const host::ClosedStandards& closed);

}  // namespace memscribe::lint
