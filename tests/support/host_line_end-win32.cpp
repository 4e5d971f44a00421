/*
 * Sets the line end for hosts that write CR LF.
 */
#include "support/host_text.hpp"

namespace memscribe::testing {

// The header's extern declaration gives this constant external linkage.
const std::string_view host_line_end = "\r\n";

}  // namespace memscribe::testing
