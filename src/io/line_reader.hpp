#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "io/block_reader.hpp"

namespace memscribe {

// How a walk over a file's lines ended.
enum class LinesRead : std::uint8_t {
    all,          // every line, the last one too, was handed over
    read_failed,  // a read failed; the lines before it were handed over
    stopped,      // the receiver asked to stop
};

// Walks the lines of the file that `reader` reads and hands them to
// `receiver`, which has three members:
//
//   const char* scan(const char* from, const char* end);
//       Looks at the chunk from `from` to `end`, where a line feed stands (the
//       reader's sentinel), and returns the first line feed in it. A chunk
//       that ends before its line does is continued by the next chunk.
//   void take_part(std::string_view part);
//       The first bytes of a line longer than the buffer, which fill it and
//       are about to be dropped: the receiver keeps what it needs of them. A
//       long line can be handed over in several parts.
//   bool end_line(std::string_view rest, bool line_feed);
//       Ends the line at hand: `rest` is what was not handed over as parts,
//       without the line feed; in memory a line feed follows it (its own or
//       the sentinel). `line_feed` is false for a last line without one.
//       Returns false to stop the walk.
//
// The rules of reading lines are here once, in LineWalk: a line longer than
// the buffer is handed over in parts; a last line without a line feed is a
// line all the same; a read failure ends the walk.
template <typename Receiver>
LinesRead read_lines(BlockReader& reader, Receiver& receiver);

// The same walk a line at a time, for a program that reads two files side by
// side and takes the next line of one when the other needs it. Inline, as a
// read loop's per-line path runs through it.
class LineWalk {
public:
    explicit LineWalk(BlockReader& reader)
        : reader_(reader), line_(reader.begin()), scan_from_(line_), end_(reader.end()) {}

    enum class Step : std::uint8_t {
        line,         // a line was handed over and the receiver asked for more
        stopped,      // a line was handed over and the receiver asked to stop
        all,          // no line is left
        read_failed,  // a read failed; no line is left
    };

    // Walks on to the end of the next line and hands it to `receiver`, which
    // has the members read_lines describes. Once no line is left, every call
    // says so again.
    template <typename Receiver>
    Step next(Receiver& receiver);

private:
    BlockReader& reader_;
    const char* line_;       // the first byte not handed over
    const char* scan_from_;  // the bytes before it hold no line feed
    const char* end_;
    std::optional<Step> last_;  // once no line is left
};

template <typename Receiver>
LineWalk::Step LineWalk::next(Receiver& receiver) {
    if (last_) {
        return *last_;
    }
    for (;;) {
        const char* const stop = receiver.scan(scan_from_, end_);
        if (stop != end_) {
            const std::string_view rest(line_, static_cast<std::size_t>(stop - line_));
            line_ = scan_from_ = stop + 1;
            return receiver.end_line(rest, true) ? Step::line : Step::stopped;
        }
        // The refill drops a line that fills the whole buffer.
        const bool dropped = reader_.is_full_from(line_);
        if (dropped) {
            receiver.take_part(std::string_view(line_, static_cast<std::size_t>(end_ - line_)));
        }
        const BlockReader::Refill refill = reader_.refill_keeping_line(line_);
        line_ = reader_.begin();
        scan_from_ = refill.unscanned;
        end_ = reader_.end();
        if (refill.fill == BlockReader::Fill::failed) {
            last_ = Step::read_failed;
            return *last_;
        }
        if (refill.fill == BlockReader::Fill::end_of_script) {
            // What is left is the last line, without a line feed: bytes
            // kept, or a part just handed over and nothing after it.
            last_ = Step::all;
            if (line_ == end_ && !dropped) {
                return *last_;
            }
            const std::string_view rest(line_, static_cast<std::size_t>(end_ - line_));
            line_ = end_;
            return receiver.end_line(rest, false) ? Step::line : Step::stopped;
        }
    }
}

// The same walk over a file held in memory, as `text`, which a line feed
// must follow in memory (the sentinel that scan() stops at): each line is
// handed over whole, with no parts.
template <typename Receiver>
LinesRead read_lines_in(std::string_view text, Receiver& receiver) {
    const char* line = text.data();
    const char* const end = text.data() + text.size();
    while (line != end) {
        const char* const stop = receiver.scan(line, end);
        if (!receiver.end_line(std::string_view(line, static_cast<std::size_t>(stop - line)), stop != end)) {
            return LinesRead::stopped;
        }
        line = stop == end ? end : stop + 1;
    }
    return LinesRead::all;
}

template <typename Receiver>
LinesRead read_lines(BlockReader& reader, Receiver& receiver) {
    LineWalk walk(reader);
    for (;;) {
        switch (walk.next(receiver)) {
            case LineWalk::Step::line:
                break;
            case LineWalk::Step::stopped:
                return LinesRead::stopped;
            case LineWalk::Step::all:
                return LinesRead::all;
            case LineWalk::Step::read_failed:
                return LinesRead::read_failed;
        }
    }
}

}  // namespace memscribe
