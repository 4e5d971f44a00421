#include "app/script_lines.hpp"

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <string>

namespace memscribe {

namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;

}  // namespace

ScriptLines::ScriptLines(std::istream& script) : script_(script), block_(block_size) {}

bool ScriptLines::next(std::string_view& line) {
    for (;;) {
        const char* const start = block_.data() + begin_;
        const std::size_t unread = end_ - begin_;
        if (const void* const line_feed = std::memchr(start + searched_, '\n', unread - searched_)) {
            const std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(line_feed) - start) + 1;
            line = std::string_view(start, length);
            begin_ += length;
            searched_ = 0;
            return true;
        }
        searched_ = unread;
        if (drained_) {
            // A line cut short by a failed read is no line.
            if (unread == 0 || script_.bad()) {
                return false;
            }
            // refill() always leaves room for this one byte.
            block_[end_] = '\n';
            line = std::string_view(start, unread + 1);
            begin_ = end_;
            searched_ = 0;
            return true;
        }
        refill();
    }
}

void ScriptLines::refill() {
    // The start of an unfinished line moves to the front; a line that fills
    // the whole block doubles it.
    const std::size_t unread = end_ - begin_;
    std::memmove(block_.data(), block_.data() + begin_, unread);
    begin_ = 0;
    end_ = unread;
    if (end_ + 1 >= block_.size()) {
        block_.resize(block_.size() * 2);
    }
    // Taken from the stream's buffer as it fills, one read of the file at a
    // time, so that a failing read loses only the line it cuts short, as it
    // would for a reader going a line at a time. One byte of the block stays
    // free for the line feed of a last line that lacks one.
    std::streambuf& buffer = *script_.rdbuf();
    try {
        if (std::char_traits<char>::eq_int_type(buffer.sgetc(), std::char_traits<char>::eof())) {
            script_.setstate(std::ios_base::eofbit);
            drained_ = true;
            return;
        }
        const auto room = static_cast<std::streamsize>(block_.size() - 1 - end_);
        end_ +=
            static_cast<std::size_t>(buffer.sgetn(block_.data() + end_, std::min(buffer.in_avail(), room)));
    } catch (...) {
        // A stream reports a failed read by throwing from its buffer.
        script_.setstate(std::ios_base::badbit);
        drained_ = true;
    }
}

}  // namespace memscribe
