#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace memscribe {

// Standard output as the console stream: every line written to it in one
// piece and flushed goes out in one system call.
std::ostream& console_stream();

// The memory image, opened for writing (created or emptied) the way the host
// writes it fastest while keeping its line ends: with the system's own calls
// on POSIX hosts, through a text-mode file stream on Windows.
class ImageFile {
public:
    explicit ImageFile(const std::string& name);
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile();

    bool is_open() const { return host_ != nullptr; }
    // Only while open.
    std::ostream& stream();
    // Closes the file; false when a write to it or the close itself failed.
    bool close();

private:
    struct Host;
    std::unique_ptr<Host> host_;
};

}  // namespace memscribe
