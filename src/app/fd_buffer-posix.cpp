/*
 * Passes stream output straight to write(2); single characters take the same path, as overflow
 * hands them to xsputn.
 */
#include <unistd.h>

#include <cerrno>

#include "app/fd_buffer.hpp"

namespace memscribe {

std::streamsize FdBuffer::xsputn(const char* data, std::streamsize count) {
    std::streamsize written = 0;
    while (written < count) {
        const ssize_t result =
            ::write(descriptor_, data + written, static_cast<std::size_t>(count - written));
        if (result > 0) {
            written += result;
        } else if (result < 0 && errno == EINTR) {
            // A signal arrived before any byte was written, so the same range is tried again.
            continue;
        } else {
            break;
        }
    }
    return written;
}

FdBuffer::int_type FdBuffer::overflow(int_type byte) {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
        // With no byte to write, success must be reported as something other than eof.
        return traits_type::not_eof(byte);
    }
    const char single = traits_type::to_char_type(byte);
    return xsputn(&single, 1) == 1 ? byte : traits_type::eof();
}

}  // namespace memscribe
