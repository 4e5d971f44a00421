#include <fcntl.h>
#include <unistd.h>

#include "app/host_output.hpp"

namespace memscribe {

// A POSIX text file takes its bytes unchanged. Mode 0666 lets the umask
// decide, as for any file a program creates.
int open_text_file_for_writing(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

bool close_descriptor(int descriptor) {
    return ::close(descriptor) == 0;
}

}  // namespace memscribe
