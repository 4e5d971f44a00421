/*
 * Ignores SIGPIPE process-wide, so such a write returns EPIPE instead.
 */
#include <csignal>

#include "app/broken_pipe.hpp"

namespace memscribe {

void ignore_broken_pipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace memscribe
