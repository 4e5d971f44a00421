#pragma once

#include <string>
#include <string_view>

namespace memscribe::testing {

// What one newline written to a text stream becomes on this host.
extern const std::string_view host_line_end;

// The text with every '\n' turned into the host's line end: the bytes that
// text written with '\n' line ends has on this host.
std::string with_host_line_ends(std::string_view text);

// What with_host_line_ends undoes: the text, with '\n' line ends, that a
// program wrote as `bytes` in this host's text mode.
std::string without_host_line_ends(std::string_view bytes);

// The bytes a program reads from a file that holds `bytes`, opened in this
// host's text mode: where a line feed is written as CR LF, a CR LF reads as a
// line feed and a Ctrl-Z ends the file; elsewhere the bytes themselves.
std::string as_read_in_text_mode(std::string_view bytes);

}  // namespace memscribe::testing
