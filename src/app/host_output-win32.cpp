#include <fstream>
#include <iostream>

#include "app/host_output.hpp"

namespace memscribe {

// Text mode turns each line feed into the host's CR LF, on the console and in
// the image alike.
std::ostream& console_stream() {
    return std::cout;
}

struct ImageFile::Host {
    std::ofstream stream;
};

ImageFile::ImageFile(const std::string& name) : host_(std::make_unique<Host>()) {
    // Unbuffered, the stream hands each word line to the system as it is
    // written, without copying it into a buffer first.
    host_->stream.rdbuf()->pubsetbuf(nullptr, 0);
    host_->stream.open(name);
    if (!host_->stream.is_open()) {
        host_.reset();
    }
}

ImageFile::~ImageFile() = default;

std::ostream& ImageFile::stream() {
    return host_->stream;
}

bool ImageFile::close() {
    host_->stream.close();
    const bool closed = !host_->stream.fail();
    host_.reset();
    return closed;
}

}  // namespace memscribe
