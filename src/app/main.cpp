#include <ios>

#include "app/broken_pipe.hpp"
#include "app/run_conversion.hpp"

int main(int argc, char* argv[]) {
    // Nothing here writes through C's stdio, so the standard streams need not
    // keep in step with it. Where the console is std::cout (Windows), left on
    // its own it writes each flushed line straight to standard output, in
    // text mode as before.
    std::ios_base::sync_with_stdio(false);
    memscribe::ignore_broken_pipe();
    return memscribe::run_conversion(argc, argv);
}
