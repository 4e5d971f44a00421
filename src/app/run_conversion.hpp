#pragma once

#include <string_view>

#include "host/host.hpp"

namespace memscribe {

// The whole run: names the files from the command line, shows the banner,
// converts the script into the memory image, mirroring everything on standard
// output, and returns the exit status (0 after a complete run).
int run_conversion(int argc, const char* const argv[]);

// One output of a run, the console or the image, written a whole line at a
// time: a line is handed to the descriptor in one write, so it is out of the
// process when the call returns. It does not own the descriptor.
class LineOutput {
public:
    explicit LineOutput(int descriptor) : descriptor_(descriptor) {}

    // Writes bytes that end in a line feed, or, for a line longer than the
    // script reader's buffer, a part of one. Once a write has failed the
    // output is given up: later ones are not tried, so a file never gets a
    // line behind a gap. Returns whether every write so far got through.
    bool write(std::string_view bytes) {
        good_ = good_ && host::write_all(descriptor_, bytes);
        return good_;
    }

    // Writes nothing from now on, as after a failed write.
    void give_up() { good_ = false; }

private:
    int descriptor_;
    bool good_ = true;
};

}  // namespace memscribe
