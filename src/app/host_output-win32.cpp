#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "app/host_output.hpp"

namespace memscribe {

// Descriptor 1 starts in text mode, which turns each line feed into CR LF.
LineOutput& console_output() {
    static LineOutput console(1);
    return console;
}

// Text mode, as on the console; not inherited by processes the run starts.
ImageFile::ImageFile(const std::string& name)
    : descriptor_(::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE)),
      output_(descriptor_) {}

ImageFile::~ImageFile() {
    // Only a run that has already failed gets here with the file open.
    if (is_open()) {
        ::_close(descriptor_);
    }
}

bool ImageFile::close() {
    const bool written = output_.good();
    const bool closed = ::_close(descriptor_) == 0;
    descriptor_ = -1;
    return written && closed;
}

}  // namespace memscribe
