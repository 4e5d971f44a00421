#pragma once

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

namespace memscribe {

// Hands out the lines of a script one at a time, each with its line feed, in
// the stream's own large reads. A last line without a line feed gets one, and
// a line feed at the very end gives no further line. Lines are views into the
// reader's block and stay valid until the next call; the block grows only for
// a line longer than any before it.
class ScriptLines {
public:
    explicit ScriptLines(std::istream& script);

    // The next line, or false once the stream has no more lines: at its end,
    // or after a read failed, which sets the stream's badbit.
    bool next(std::string_view& line);

private:
    void refill();

    std::istream& script_;
    std::vector<char> block_;
    std::size_t begin_ = 0;  // the unread bytes are block_[begin_, end_)
    std::size_t end_ = 0;
    // How many unread bytes are known to hold no line feed, so that a long
    // line is searched once, not again after every refill.
    std::size_t searched_ = 0;
    bool drained_ = false;
};

}  // namespace memscribe
