/*
 * Sets the line end for hosts that write a line feed unchanged.
 */
#include "support/host_text.hpp"

namespace memscribe::testing {

// The header's extern declaration gives this constant external linkage.
const std::string_view host_line_end = "\n";

}  // namespace memscribe::testing
