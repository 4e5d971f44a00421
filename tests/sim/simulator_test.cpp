// Converts the shipped example scripts, lets a real simulator read each image
// through a test bench, and compares the words the simulator printed with the
// words the script must give. The expected words are worked out by hand from
// the word layouts, never taken from the converter.
//
// Run as: memscribe_simulator_test icarus|verilator|ghdl
// Exits with skipped_status when the simulator is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "sim/simulator_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

// What CTest is told to count as skipped.
constexpr int skipped_status = 77;

const fs::path examples_dir = MEMSCRIBE_EXAMPLES_DIR;
const fs::path test_bench_dir = MEMSCRIBE_TEST_BENCH_DIR;

struct Example {
    std::string script;
    std::vector<std::uint64_t> words;  // the end word included
};

// clang-format off
const Example examples[] = {
    {"stimuli.stm", {
        0x0000001001, 0x000000A50F,  // wal 0x10 0xA5
        0x0000001401, 0x000000FF03,  // wal 0x14 255 0x3
        0x0000001002,                // ral 0x10
        0x0000000106,                // wfi 1
        0x0000006407,                // slp 100
        0x0000000807,                // slp 010
                                     // SLP 5: no keyword
        0x0000002001, 0x000000000F,  // wal 0x20 junk
                                     // foo 3: no keyword
        0x0000000000,
    }},
    {"every-word.stm", {
        0x0000000001, 0x000000000F,  // wal
        0x4000000C01, 0x000000000F,  // wal 0x4000000C
        0x4000000001, 0x123456780F,  // wal 0x40000000 0x12345678
        0x4000000401, 0xDEADBEEF03,  // wal 0x40000004 0xDEADBEEF 0x3
        0x4000000001, 0x1234567800,  // wal 0x40000000 0x12345678 0
        0xFFFFFFFF01, 0xFFFFFFFFFF,  // wal -1 -1 0x1FF
        0x0000001001, 0x2345678900,  // wal 0x10 0x123456789 0x100
        0x0000001001, 0x0000000000,  // wal 0x10 0 0
        0x4000000002,                // ral 0x40000000
        0xFFFFFFFE02,                // ral -2
        0x2345678902,                // ral 0x123456789
        0x0000000006,                // wfi
        0x0000000506,                // wfi 5
        0x0000006407,                // slp 100
        0x0000000807,                // slp 010
        0x0000000000,
    }},
};
// clang-format on

using Command = std::vector<std::string>;

// How one simulator builds the test bench once and then reads an image.
struct Simulator {
    std::string name;
    std::vector<std::string> tools;
    std::vector<Command> build;
    Command (*read)(const std::string& image, std::size_t words);
};

const std::string verilog_bench = (test_bench_dir / "memory_image_tb.v").string();
const std::string vhdl_bench = (test_bench_dir / "memory_image_tb.vhd").string();

const Simulator simulators[] = {
    {"icarus",
     {"iverilog", "vvp"},
     {{"iverilog", "-g2012", "-o", "memory_image_tb.vvp", verilog_bench}},
     [](const std::string& image, std::size_t words) -> Command {
         return {"vvp", "-n", "memory_image_tb.vvp", "+image=" + image, "+words=" + std::to_string(words)};
     }},
    {"verilator",
     {"verilator"},
     {{"verilator", "--binary", "--Mdir", "obj", "--top-module", "memory_image_tb", verilog_bench}},
     [](const std::string& image, std::size_t words) -> Command {
         return {"obj/Vmemory_image_tb", "+image=" + image, "+words=" + std::to_string(words)};
     }},
    {"ghdl",
     {"ghdl"},
     {{"ghdl", "-a", "--std=08", vhdl_bench}, {"ghdl", "-e", "--std=08", "memory_image_tb"}},
     [](const std::string& image, std::size_t) -> Command {
         return {"ghdl", "-r", "--std=08", "memory_image_tb", "-gimage_name=" + image};
     }},
};

std::string hex_word(std::uint64_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%010llx", static_cast<unsigned long long>(word));
    return text;
}

// The words the test bench printed, lower case, in order.
std::vector<std::string> printed_words(const std::string& output) {
    const std::string marker = "word ";
    std::vector<std::string> words;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, marker.size(), marker) == 0) {
            std::string word = line.substr(marker.size());
            for (char& digit : word) {
                digit = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
            }
            words.push_back(word);
        }
    }
    return words;
}

const Simulator& chosen() {
    for (const Simulator& simulator : simulators) {
        if (simulator.name == simulator_name()) {
            return simulator;
        }
    }
    return simulators[0];
}

TEST(Simulator, ReadsEveryWordOfTheExampleImages) {
    const Simulator& simulator = chosen();
    const WorkDirectory work;
    for (const Command& step : simulator.build) {
        const ProgramResult built = run_command(step, work.path());
        ASSERT_EQ(built.exit_status, 0) << transcript(step, built);
    }

    for (const Example& example : examples) {
        SCOPED_TRACE(example.script);
        fs::copy_file(examples_dir / example.script, work.path() / example.script);
        const ProgramResult converted = run_memscribe(work.path(), {example.script});
        ASSERT_EQ(converted.exit_status, 0) << converted.standard_output;
        const std::string image = fs::path(example.script).replace_extension(".mem").string();
        const std::string image_bytes = read_file(work.path() / image);
        const auto lines = static_cast<std::size_t>(std::count(image_bytes.begin(), image_bytes.end(), '\n'));

        const Command read = simulator.read(image, lines);
        const ProgramResult simulated = run_command(read, work.path());

        ASSERT_EQ(simulated.exit_status, 0) << transcript(read, simulated);
        std::vector<std::string> expected;
        for (const std::uint64_t word : example.words) {
            expected.push_back(hex_word(word));
        }
        EXPECT_EQ(printed_words(simulated.standard_output), expected) << transcript(read, simulated);
    }
}

}  // namespace
}  // namespace memscribe::testing

int main(int argc, char* argv[]) {
    using namespace memscribe::testing;
    ::testing::InitGoogleTest(&argc, argv);
    const Simulator* chosen = nullptr;
    for (const Simulator& simulator : simulators) {
        if (argc == 2 && simulator.name == argv[1]) {
            chosen = &simulator;
            choose_simulator(simulator.name);
        }
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "usage: %s icarus|verilator|ghdl\n", argv[0]);
        return 2;
    }
    for (const std::string& tool : chosen->tools) {
        if (find_program(tool, ".").empty()) {
            std::printf("skipped: %s is not installed\n", tool.c_str());
            return skipped_status;
        }
    }
    return RUN_ALL_TESTS();
}
