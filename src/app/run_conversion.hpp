#pragma once

namespace memscribe {

// The whole run: names the files from the command line, shows the banner,
// converts the script into the memory image, mirroring everything on standard
// output, and returns the exit status (0 after a complete run).
int run_conversion(int argc, const char* const argv[]);

}  // namespace memscribe
