/*
 * Prepares the process first, then returns the conversion's result as exit status.
 */
#include "app/run_conversion.hpp"
#include "host/host.hpp"

int main(int argc, char* argv[]) {
    memscribe::host::prepare_process();
    return memscribe::run_conversion(argc, argv);
}
