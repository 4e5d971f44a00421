/*
 * Readies the process before any output, then hands the arguments to run_lint and returns its
 * status.
 */
#include "host/host.hpp"
#include "lint/run_lint.hpp"

int main(int argc, char* argv[]) {
    const memscribe::host::ClosedStandards closed = memscribe::host::prepare_process();
    return memscribe::lint::run_lint(argc, argv, closed);
}
