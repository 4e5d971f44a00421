#pragma once

#include <string>
#include <string_view>

namespace memscribe::testing {

// What one newline written to a text stream becomes on this host.
extern const std::string_view host_line_end;

// The text with every '\n' turned into the host's line end: the bytes that
// text written with '\n' line ends has on this host.
std::string with_host_line_ends(std::string_view text);

}  // namespace memscribe::testing
