/*
 * Passes what preparing the process returned on to the dump, with the arguments.
 */
#include "dump/run_dump.hpp"
#include "host/host.hpp"

int main(int argc, char* argv[]) {
    const memscribe::host::ClosedStandards closed = memscribe::host::prepare_process();
    return memscribe::dump::run_dump(argc, argv, closed);
}
