/*
 * Backs captured output with a real file, so that code writing straight to a descriptor can be
 * read back through stdio.
 */
#include "support/captured_output.hpp"

#include <stdexcept>

namespace memscribe::testing {

// The work directory is declared before the file, so it exists when fopen runs. "w+b" opens one
// stream for both writing and reading, with bytes unchanged.
CapturedOutput::CapturedOutput() : file_(std::fopen((work_.path() / "output").string().c_str(), "w+b")) {
    if (file_ == nullptr) {
        throw std::runtime_error("cannot make a file for the output");
    }
}

CapturedOutput::~CapturedOutput() {
    std::fclose(file_);
}

int CapturedOutput::descriptor() const {
    return fileno(file_);
}

std::string CapturedOutput::text() const {
    // The writes went to the descriptor, past the stream's buffer.
    std::rewind(file_);
    std::string text;
    // Reading up to EOF leaves the shared file offset at the end, so later writes through the
    // descriptor follow the earlier ones.
    for (int byte = std::fgetc(file_); byte != EOF; byte = std::fgetc(file_)) {
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

}  // namespace memscribe::testing
