#pragma once

#include <string>

#include "image/line_output.hpp"

namespace memscribe {

// Standard output as the console, written through its descriptor: every line
// goes out in one system call, in the host's text mode.
LineOutput& console_output();

// The memory image, opened for writing (created or emptied) as a descriptor
// in the host's text mode, so that each line costs one system call and keeps
// the host's line ends.
class ImageFile {
public:
    explicit ImageFile(const std::string& name);
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile();

    bool is_open() const { return descriptor_ >= 0; }
    // Only while open.
    LineOutput& output() { return output_; }
    // Closes the file; false when a write to it or the close itself failed.
    bool close();

private:
    int descriptor_;
    LineOutput output_;
};

// What differs by host, in host_output-posix.cpp and host_output-win32.cpp:
// a file opened for writing in text mode (created or emptied), or -1; and
// closing a descriptor, false when the close failed.
int open_text_file_for_writing(const std::string& name);
bool close_descriptor(int descriptor);

}  // namespace memscribe
