#include <cerrno>
#include <cstring>

#include "host/host.hpp"

// Both hosts' descriptor calls go through the C runtime, which keeps the
// reason of a failure in errno; on Windows it maps a pipe whose reader has
// gone to EPIPE as POSIX does.
namespace memscribe::host {

std::string last_failure_reason() {
    return std::strerror(errno);
}

bool last_failure_was_broken_pipe() {
    return errno == EPIPE;
}

}  // namespace memscribe::host
