#include "image/write_line.hpp"

#include <streambuf>

namespace memscribe {

bool write_line(std::ostream& stream, std::string_view line) {
    // What stream.write and stream.flush would do, straight on the buffer: the
    // two sentries they build cost more than the copy of a short line.
    if (!stream.good()) {
        stream.setstate(std::ios_base::failbit);
        return false;
    }
    if (std::ostream* const tied = stream.tie()) {
        tied->flush();
    }
    std::streambuf* const buffer = stream.rdbuf();
    const auto size = static_cast<std::streamsize>(line.size());
    try {
        if (buffer->sputn(line.data(), size) != size || buffer->pubsync() == -1) {
            stream.setstate(std::ios_base::badbit);
        }
    } catch (...) {
        // A buffer that throws has failed, as the stream's own write says.
        stream.setstate(std::ios_base::badbit);
    }
    return stream.good();
}

}  // namespace memscribe
