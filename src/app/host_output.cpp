#include "app/host_output.hpp"

namespace memscribe {

namespace {

// Standard output's descriptor on every host; it starts in text mode.
constexpr int standard_output = 1;

}  // namespace

LineOutput& console_output() {
    static LineOutput console(standard_output);
    return console;
}

ImageFile::ImageFile(const std::string& name)
    : descriptor_(open_text_file_for_writing(name)), output_(descriptor_) {}

ImageFile::~ImageFile() {
    // Only a run that has already failed gets here with the file open.
    if (is_open()) {
        close_descriptor(descriptor_);
    }
}

bool ImageFile::close() {
    const bool written = output_.good();
    const bool closed = close_descriptor(descriptor_);
    descriptor_ = -1;
    return written && closed;
}

}  // namespace memscribe
