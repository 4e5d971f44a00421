#pragma once

#include <cstddef>
#include <cstdint>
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
// The rules of reading lines are here once: a line longer than the buffer is
// handed over in parts; a last line without a line feed is a line all the
// same; a read failure ends the walk. Inline, as the converter's per-line
// path runs through it.
template <typename Receiver>
LinesRead read_lines(BlockReader& reader, Receiver& receiver) {
    const char* line = reader.begin();  // the first byte not handed over
    const char* scan_from = line;       // the bytes before it hold no line feed
    const char* end = reader.end();
    bool parted = false;  // whether parts of the line have gone
    for (;;) {
        const char* const stop = receiver.scan(scan_from, end);
        if (stop != end) {
            if (!receiver.end_line(std::string_view(line, static_cast<std::size_t>(stop - line)), true)) {
                return LinesRead::stopped;
            }
            parted = false;
            line = scan_from = stop + 1;
            continue;
        }
        // The refill drops a line that fills the whole buffer.
        if (reader.is_full_from(line)) {
            receiver.take_part(std::string_view(line, static_cast<std::size_t>(end - line)));
            parted = true;
        }
        const BlockReader::Refill refill = reader.refill_keeping_line(line);
        line = reader.begin();
        scan_from = refill.unscanned;
        end = reader.end();
        if (refill.fill == BlockReader::Fill::failed) {
            return LinesRead::read_failed;
        }
        if (refill.fill == BlockReader::Fill::end_of_script) {
            break;
        }
    }
    if (line != end || parted) {
        if (!receiver.end_line(std::string_view(line, static_cast<std::size_t>(end - line)), false)) {
            return LinesRead::stopped;
        }
    }
    return LinesRead::all;
}

}  // namespace memscribe
