/*
 * Gathers bytes in a buffer and writes them out when it is full, flushed or destroyed; the first
 * failure is kept and stops all later writes.
 */
#include "io/buffered_output.hpp"

#include <cstring>

#include "host/host.hpp"

namespace memscribe {

BufferedOutput::BufferedOutput(int descriptor) : descriptor_(descriptor), buffer_(new char[capacity]) {}

BufferedOutput::~BufferedOutput() {
    flush();
}

void BufferedOutput::write_past_buffer(std::string_view bytes) {
    // Goes first to keep the bytes in order. It empties the buffer even after a failure, so the
    // copy below fits.
    flush();
    if (bytes.size() > capacity) {
        write_through(bytes);
        return;
    }
    std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

bool BufferedOutput::flush() {
    if (size_ > 0) {
        write_through(std::string_view(buffer_.get(), size_));
        size_ = 0;
    }
    return good_;
}

void BufferedOutput::write_through(std::string_view bytes) {
    if (good_ && !host::write_all(descriptor_, bytes)) {
        good_ = false;
        reader_gone_ = host::last_failure_was_broken_pipe();
        failure_reason_ = host::last_failure_reason();
    }
}

}  // namespace memscribe
