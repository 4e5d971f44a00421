// Writes the bench kit's generated files into the folder given:
//   memscribe_hdl_kit FOLDER
// Each file is written in binary mode with LF line ends, so that every host's
// build lays down the same bytes.
#include <cstdio>
#include <fstream>
#include <string>

#include "hdl/kit_facts.hpp"
#include "hdl/verilog_kit.hpp"
#include "hdl/vhdl_kit.hpp"

namespace {

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "memscribe_hdl_kit: cannot write '%s'\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: memscribe_hdl_kit FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const memscribe::hdl::KitFacts facts = memscribe::hdl::kit_facts();
    const bool written =
        write_file(folder + "memscribe_pkg.sv", memscribe::hdl::systemverilog_package(facts)) &&
        write_file(folder + "memscribe.vh", memscribe::hdl::verilog_include(facts)) &&
        write_file(folder + "memscribe_pkg.vhd", memscribe::hdl::vhdl_package(facts));
    return written ? 0 : 1;
}
