#include "app/broken_pipe.hpp"

namespace memscribe {

// A write to a closed pipe fails with an error here; there is no signal.
void ignore_broken_pipe() {}

}  // namespace memscribe
