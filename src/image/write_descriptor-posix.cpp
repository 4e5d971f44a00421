#include <unistd.h>

#include <cerrno>

#include "image/write_descriptor.hpp"

namespace memscribe {

namespace {

// What the first write left undone: the rest of a short write, or the whole
// write again after an interruption.
bool write_rest(int descriptor, std::string_view bytes, ssize_t written) {
    for (;;) {
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
        if (bytes.empty()) {
            return true;
        }
        written = ::write(descriptor, bytes.data(), bytes.size());
    }
}

}  // namespace

bool write_descriptor(int descriptor, std::string_view bytes) {
    // Almost always the whole line goes in the first write.
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    return written == static_cast<ssize_t>(bytes.size()) || write_rest(descriptor, bytes, written);
}

}  // namespace memscribe
