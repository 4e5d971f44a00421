#pragma once

#include <string_view>

namespace memscribe {

// Writes all of `bytes` to an open file descriptor, in one system call unless
// the system takes fewer bytes or is interrupted. Returns whether all of them
// got there. On Windows a descriptor opened in text mode turns each line feed
// into CR LF on the way, as a text stream does.
bool write_descriptor(int descriptor, std::string_view bytes);

}  // namespace memscribe
