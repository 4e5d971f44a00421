#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "app/host_output.hpp"

namespace memscribe {

// Text mode turns each line feed written into CR LF, as on the console. The
// descriptor is not inherited by processes the run starts.
int open_text_file_for_writing(const std::string& name) {
    return ::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
}

bool close_descriptor(int descriptor) {
    return ::_close(descriptor) == 0;
}

}  // namespace memscribe
