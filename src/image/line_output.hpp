#pragma once

#include <ostream>
#include <string_view>

#include "image/write_descriptor.hpp"
#include "image/write_line.hpp"

namespace memscribe {

// One output text stream of a run, written a whole line at a time: each line,
// newline included, is handed over in one piece and flushed before the call
// returns. It refers to a standard stream or to an open file descriptor and
// owns neither. On a descriptor a line costs one system call and nothing
// else, which is why a run writes its console and memory image that way.
class LineOutput {
public:
    explicit LineOutput(std::ostream& stream) : stream_(&stream) {}
    explicit LineOutput(int descriptor) : descriptor_(descriptor) {}

    // Writes a line that already ends in its newline. Returns whether all of
    // it got through; once a line has failed, every later one fails too, as
    // on a stream whose state is bad.
    bool write_line(std::string_view line) {
        if (stream_ != nullptr) {
            return memscribe::write_line(*stream_, line);
        }
        good_ = good_ && write_descriptor(descriptor_, line);
        return good_;
    }

    // Whether every line so far got through.
    bool good() const { return stream_ != nullptr ? stream_->good() : good_; }

private:
    std::ostream* stream_ = nullptr;
    int descriptor_ = -1;
    bool good_ = true;
};

}  // namespace memscribe
