/*
 * Keeps unread bytes at the front of a fixed buffer and reads more behind them, setting the
 * sentinel line feed anew after each read, failed ones included.
 */
#include "io/block_reader.hpp"

#include <cstring>

#include "host/host.hpp"

namespace memscribe {

BlockReader::BlockReader(int descriptor, std::size_t capacity)
    : descriptor_(descriptor),
      capacity_(capacity),
      buffer_(new char[capacity + 1]),
      begin_(buffer_.get()),
      end_(buffer_.get()) {
    *end_ = '\n';
}

BlockReader::Fill BlockReader::refill(const char* from) {
    const auto kept = static_cast<std::size_t>(end_ - from);
    std::memmove(buffer_.get(), from, kept);
    begin_ = buffer_.get();
    end_ = buffer_.get() + kept;
    const std::ptrdiff_t count = host::read_some(descriptor_, end_, capacity_ - kept);
    if (count > 0) {
        end_ += count;
    } else if (count < 0) {
        failure_reason_ = host::last_failure_reason();
    }
    *end_ = '\n';
    return count > 0 ? Fill::more : count == 0 ? Fill::end_of_script : Fill::failed;
}

BlockReader::Refill BlockReader::refill_keeping_line(const char* line) {
    // A full buffer leaves no room to read into, and a count of 0 would pass for the end of the
    // script. Dropping the bytes makes kept 0 and frees the whole buffer.
    const char* const kept_from = is_full_from(line) ? end_ : line;
    const auto kept = static_cast<std::size_t>(end_ - kept_from);
    const Fill fill = refill(kept_from);
    return Refill{fill, begin_ + kept};
}

}  // namespace memscribe
