#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace memscribe {

// Output for the companion programs, which print listings and reports rather
// than a transcript: bytes gather in a fixed buffer and go to the descriptor
// in large writes. It does not own the descriptor.
class BufferedOutput {
public:
    static constexpr std::size_t capacity = std::size_t{64} * 1024;

    explicit BufferedOutput(int descriptor);
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;
    // Flushes what is left; call flush() first to learn whether it got out.
    ~BufferedOutput();

    // Inline while the bytes fit, as a report writes many short pieces.
    void write(std::string_view bytes) {
        if (bytes.size() <= capacity - size_) {
            std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
            size_ += bytes.size();
            return;
        }
        write_past_buffer(bytes);
    }
    // Hands everything gathered to the descriptor. Returns whether every
    // write so far got through; once one has failed, nothing more is tried.
    bool flush();

    // Whether a write has failed, and how: whether the descriptor was a pipe
    // whose reader had gone, and the system's reason. A program that writes
    // much asks after each piece, so that it stops as soon as output is lost.
    bool failed() const { return !good_; }
    bool reader_gone() const { return reader_gone_; }
    const std::string& failure_reason() const { return failure_reason_; }

private:
    // Writes what the buffer has no room for.
    void write_past_buffer(std::string_view bytes);
    // Writes `bytes` unless a write has failed, and notes how one fails.
    void write_through(std::string_view bytes);

    int descriptor_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    bool good_ = true;
    bool reader_gone_ = false;
    std::string failure_reason_;
};

}  // namespace memscribe
