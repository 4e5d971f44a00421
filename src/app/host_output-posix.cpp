#include <fcntl.h>
#include <unistd.h>

#include "app/fd_buffer.hpp"
#include "app/host_output.hpp"

namespace memscribe {

std::ostream& console_stream() {
    static FdBuffer buffer(STDOUT_FILENO);
    static std::ostream stream(&buffer);
    return stream;
}

struct ImageFile::Host {
    explicit Host(int opened) : descriptor(opened) {}

    int descriptor;
    FdBuffer buffer{descriptor};
    std::ostream stream{&buffer};
};

ImageFile::ImageFile(const std::string& name) {
    // Mode 0666 lets the umask decide, as for any file a program creates.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        host_ = std::make_unique<Host>(descriptor);
    }
}

ImageFile::~ImageFile() {
    // Only a run that has already failed gets here with the file open.
    if (host_) {
        ::close(host_->descriptor);
    }
}

std::ostream& ImageFile::stream() {
    return host_->stream;
}

bool ImageFile::close() {
    const bool written = host_->stream.good();
    const bool closed = ::close(host_->descriptor) == 0;
    host_.reset();
    return written && closed;
}

}  // namespace memscribe
