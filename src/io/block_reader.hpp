#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "memscribe/detail/cold.hpp"

namespace memscribe {

// Reads a file through one fixed buffer, in the host's reads, and keeps a
// line feed behind the bytes read: a scan over lines stops there, as at the
// end of a line, without checking where the buffer ends. The buffer never
// grows, so a line longer than it is handed on in parts.
class BlockReader {
public:
    static constexpr std::size_t default_capacity = std::size_t{64} * 1024;

    enum class Fill { more, end_of_script, failed };

    // A smaller buffer cuts lines at more places: the lint's tests read
    // through one of a few bytes.
    explicit BlockReader(int descriptor, std::size_t capacity = default_capacity);

    // The bytes read and not yet taken; *end() is the sentinel line feed.
    const char* begin() const { return begin_; }
    const char* end() const { return end_; }

    // Whether the bytes from `from` to end() fill the whole buffer, so that
    // none of them can be kept across the next read.
    bool is_full_from(const char* from) const {
        return from == buffer_.get() && end_ == buffer_.get() + capacity_;
    }

    struct Refill {
        Fill fill;
        const char* unscanned;  // the first byte that the read added
    };

    // Refills behind a line that starts at `line` and has been scanned up to
    // end(): keeps the line, or, when it fills the whole buffer, drops its
    // bytes, which the caller must have taken what it needs of. What is kept
    // of the line then starts at begin(). Marked cold, as it runs once a
    // buffer: a read loop's common path is then the line that ends in it.
    MEMSCRIBE_COLD Refill refill_keeping_line(const char* line);

    // Why the read failed, once one has: the system's reason.
    const std::string& failure_reason() const { return failure_reason_; }

private:
    // Keeps the bytes from `from` to end(), moved to the front of the buffer,
    // and reads more behind them: in one read, so a failing read loses no more
    // than the line it cuts short.
    Fill refill(const char* from);

    int descriptor_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;  // capacity_ bytes and the sentinel
    const char* begin_;
    char* end_;
    std::string failure_reason_;
};

}  // namespace memscribe
