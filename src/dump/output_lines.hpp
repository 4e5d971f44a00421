#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// One output line, built in a fixed array without allocating: the listing and
// the script are made a line at a time, ten million times for a large image.
class OutputLine {
public:
    static constexpr std::size_t capacity = 128;

    std::string_view text() const { return {bytes_.data(), size_}; }
    void clear() { size_ = 0; }
    // Keeps the first `size` bytes.
    void cut(std::size_t size) { size_ = size < size_ ? size : size_; }

    // Inline while the bytes fit, as a row is made of short pieces whose
    // lengths are mostly constants; what does not fit is cut.
    OutputLine& append(std::string_view text) {
        if (text.size() > capacity - size_) {
            return append_cut(text);
        }
        std::memcpy(bytes_.data() + size_, text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    OutputLine& spaces(std::size_t count) {
        if (count > capacity - size_) {
            return spaces_cut(count);
        }
        std::memset(bytes_.data() + size_, ' ', count);
        size_ += count;
        return *this;
    }
    // "0x" and the value in lower-case hex, with at least `digits` digits.
    OutputLine& hex(std::uint64_t value, std::size_t digits = 1);
    // The value in decimal, right-aligned in `width` columns (wider if need be).
    OutputLine& decimal(std::uint64_t value, std::size_t width = 1);

private:
    // The bytes of `text`, or the spaces, that fit.
    OutputLine& append_cut(std::string_view text);
    OutputLine& spaces_cut(std::size_t count);

    std::array<char, capacity> bytes_{};
    std::size_t size_ = 0;
};

// A word's line of the listing, with its line feed:
//      0  0x0000001001  wal   operand 0x00000010
//      1  0x000000a50f        data 0x000000a5  strobe 0x0f
//      2  0x0000000000  end
void format_listing_row(const DecodedWord& word, OutputLine& line);

// A command's script line, with its line feed: "wal 0x10 0xa5 0x0f",
// "ral 0x10"; every number in hex, which memscribe reads back exactly. A
// command that cannot be told becomes a comment. A command of an all-zero
// data word carries the comment that tells memscribe-lint it is meant.
void format_script_line(const DecodedCommand& command, OutputLine& line);

// The script of an image that holds no command, with its line feed: a
// comment, which tells memscribe-lint that a script without a command is
// meant.
void format_no_command_line(OutputLine& line);

// The name of a command's keyword: "wal", "ral", "wfi" or "slp"; "?" for none.
std::string_view keyword(Opcode opcode);

}  // namespace memscribe::dump
