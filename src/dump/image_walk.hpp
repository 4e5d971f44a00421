#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "io/block_reader.hpp"
#include "io/line_reader.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// A line longer than the reader's buffer, gathered as it passes: its first
// bytes, its length and its last byte, which is all the decoder needs of it.
class LongLine {
public:
    void add(std::string_view part) {
        const std::size_t copied = std::min(part.size(), head_.size() - head_length_);
        std::memcpy(head_.data() + head_length_, part.data(), copied);
        head_length_ += copied;
        length_ += part.size();
        if (!part.empty()) {
            last_byte_ = part.back();
        }
    }

    // Hands the line that ends with `rest` to the decoder: whole, or by what
    // is kept of it when parts of it have gone by.
    DecodeStep end_line(std::string_view rest, bool line_feed, ImageDecoder& decoder) {
        if (length_ == 0) {  // no part of it has gone by: parts are never empty
            return decoder.take_line(rest, line_feed);
        }
        add(rest);
        const DecodeStep step = decoder.take_long_line(std::string_view(head_.data(), head_length_), length_,
                                                       last_byte_, line_feed);
        head_length_ = 0;
        length_ = 0;
        return step;
    }

private:
    std::array<char, ImageDecoder::head_size> head_{};
    std::size_t head_length_ = 0;
    std::uint64_t length_ = 0;
    char last_byte_ = 0;
};

namespace detail {

// The read loop's receiver for walk_image.
template <typename Sink>
class ImageLines {
public:
    // The decoder and the long line are the caller's, so that the sink
    // stays in a register across the calls of the per-line path.
    ImageLines(Sink& sink, ImageDecoder& decoder, LongLine& long_line)
        : sink_(sink), decoder_(decoder), long_line_(long_line) {}

    // The sentinel stops the search at `end`.
    static const char* scan(const char* from, const char* end) {
        return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end + 1 - from)));
    }
    void take_part(std::string_view part) { long_line_.add(part); }
    bool end_line(std::string_view rest, bool line_feed) {
        sink_.take(long_line_.end_line(rest, line_feed, decoder_));
        return !sink_.output_lost();
    }

private:
    Sink& sink_;
    ImageDecoder& decoder_;
    LongLine& long_line_;
};

}  // namespace detail

// Reads an image through the read loop, hands each line to the decoder as it
// is found and each step the decoder makes to `sink`, and ends the image
// once every line is read. The sink has two members:
//
//   void take(const DecodeStep& step);
//   bool output_lost() const;  // true stops the walk: a reader that has gone wants no more
//
// A line that fills the whole buffer is handed over by what LongLine keeps
// of it, so no line makes memory grow.
template <typename Sink>
LinesRead walk_image(BlockReader& reader, Sink& sink) {
    ImageDecoder decoder;
    LongLine long_line;
    detail::ImageLines<Sink> lines(sink, decoder, long_line);
    const LinesRead read = read_lines(reader, lines);
    if (read == LinesRead::all) {
        sink.take(decoder.finish());
    }
    return read;
}

}  // namespace memscribe::dump
