#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>

#include "image/write_descriptor.hpp"

namespace memscribe {

bool write_descriptor(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // The count written comes back as an int.
        const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        // In text mode the count returned is of the bytes taken from `bytes`,
        // not of the CR LF pairs that reached the file.
        const int written = ::_write(descriptor, bytes.data(), chunk);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace memscribe
