#pragma once

#include <ios>
#include <streambuf>

namespace memscribe {

// An unbuffered stream buffer over an open file descriptor, which it does not
// own. Every sputn is one write system call (repeated only for what a short
// write left), so a line written in one piece leaves the process in one call
// and a flush has nothing left to do. A write that fails reports fewer bytes
// written, which makes the stream over it bad.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int descriptor) : descriptor_(descriptor) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int_type overflow(int_type byte) override;

private:
    int descriptor_;
};

}  // namespace memscribe
