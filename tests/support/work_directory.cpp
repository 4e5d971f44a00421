/*
 * Creates a randomly named directory under the system's temporary path and removes it, with its
 * contents, when the object is destroyed.
 */
#include "support/work_directory.hpp"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace memscribe::testing {

WorkDirectory::WorkDirectory() {
    std::random_device entropy;
    // Each draw from random_device gives 32 bits, so two of them fill the 64-bit seed.
    std::mt19937_64 generator((std::uint64_t{entropy()} << 32) | entropy());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("memscribe-test-" + std::to_string(generator()));
        // create_directory reports false when the name is taken, so two tests
        // never share a directory.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a work directory");
}

WorkDirectory::~WorkDirectory() {
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing from the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace memscribe::testing
