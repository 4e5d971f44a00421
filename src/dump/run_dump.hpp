#pragma once

#include "host/host.hpp"

namespace memscribe::dump {

// The whole run of memscribe-dump: reads the options, then lists, turns into
// a script or checks each image named, and returns the exit status: 0 when
// every image is valid, 1 when one is not, 2 when a file could not be read,
// standard output was closed at start (`closed` says) or could not be
// written, or the options are wrong.
int run_dump(int argc, const char* const argv[], const host::ClosedStandards& closed);

}  // namespace memscribe::dump
