#include <fcntl.h>
#include <unistd.h>

#include "app/host_output.hpp"

namespace memscribe {

// On POSIX hosts a text stream writes its bytes unchanged, so the descriptors
// write exactly what the standard streams would.
LineOutput& console_output() {
    static LineOutput console(STDOUT_FILENO);
    return console;
}

// Mode 0666 lets the umask decide, as for any file a program creates.
ImageFile::ImageFile(const std::string& name)
    : descriptor_(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
      output_(descriptor_) {}

ImageFile::~ImageFile() {
    // Only a run that has already failed gets here with the file open.
    if (is_open()) {
        ::close(descriptor_);
    }
}

bool ImageFile::close() {
    const bool written = output_.good();
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return written && closed;
}

}  // namespace memscribe
