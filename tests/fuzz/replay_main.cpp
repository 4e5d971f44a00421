// Feeds every file named on the command line, or found in a directory named
// there, to the fuzz target once: the seed corpus as a plain test, in builds
// without libFuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::filesystem::path> inputs;
    for (int index = 1; index < argc; ++index) {
        if (std::filesystem::is_directory(argv[index])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[index])) {
                inputs.push_back(entry.path());
            }
        } else {
            inputs.emplace_back(argv[index]);
        }
    }
    for (const std::filesystem::path& input : inputs) {
        replay(input);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    // Nothing to replay means a wrong path, not a pass.
    return inputs.empty() ? 1 : 0;
}
