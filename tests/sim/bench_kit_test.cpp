// The reference benches of examples/, built against the bench kit in the
// build, under the simulator this run is for: each prints memscribe-dump's
// listing of every image it is given, and stops on every image that is not
// whole with memscribe-dump --check's message. What the benches print is held
// to the dump's own output, so no field position or opcode is restated here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "memscribe/command_table.hpp"
#include "sim/simulator_run.hpp"
#include "support/file_tree.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

namespace fs = std::filesystem;

const fs::path examples_dir = MEMSCRIBE_EXAMPLES_DIR;
const fs::path hdl_dir = MEMSCRIBE_HDL_DIR;

std::string kit(const std::string& file) {
    return (hdl_dir / file).string();
}

std::string example(const std::string& file) {
    return (examples_dir / file).string();
}

// A reference bench under one simulator: built once into its own folder, then
// run there on each image.
struct KitBench {
    std::string simulator;
    std::string folder;
    std::vector<Command> build;
    Command run;
    std::string image_option;  // what precedes the image's name
};

// A Verilator binary aborts on $fatal; run from a shell, which reports the
// signal as a status (and writes no core).
const Command verilated_run = {"sh", "-c", "ulimit -c 0; \"$0\" \"$@\"", "obj/bench"};

const std::vector<KitBench>& kit_benches() {
    static const std::vector<KitBench> benches = {
        {"icarus",
         "bench.v-icarus",
         {{"iverilog", "-g2005", "-I", hdl_dir.string(), "-o", "bench.vvp", example("bench.v"),
           kit("memscribe_image.v")}},
         {"vvp", "-n", "bench.vvp"},
         "+image="},
        {"icarus",
         "bench.sv-icarus",
         {{"iverilog", "-g2012", "-I", hdl_dir.string(), "-o", "bench.vvp", kit("memscribe_pkg.sv"),
           kit("memscribe_image.v"), example("bench.sv")}},
         {"vvp", "-n", "bench.vvp"},
         "+image="},
        {"verilator",
         "bench.v-verilator",
         {{"verilator", "--binary", "-Wall", "-I" + hdl_dir.string(), "--top-module", "bench", "--Mdir",
           "obj", "-o", "bench", example("bench.v"), kit("memscribe_image.v")}},
         verilated_run,
         "+image="},
        {"verilator",
         "bench.sv-verilator",
         {{"verilator", "--binary", "-Wall", "-I" + hdl_dir.string(), "--top-module", "bench", "--Mdir",
           "obj", "-o", "bench", kit("memscribe_pkg.sv"), kit("memscribe_image.v"), example("bench.sv")}},
         verilated_run,
         "+image="},
        {"ghdl",
         "bench.vhd-93c",
         {{"ghdl", "-a", "--std=93c", kit("memscribe_pkg.vhd"), example("bench.vhd")},
          {"ghdl", "-e", "--std=93c", "bench"}},
         {"ghdl", "-r", "--std=93c", "bench"},
         "-gimage="},
        {"ghdl",
         "bench.vhd-08",
         {{"ghdl", "-a", "--std=08", kit("memscribe_pkg.vhd"), example("bench.vhd")},
          {"ghdl", "-e", "--std=08", "bench"}},
         {"ghdl", "-r", "--std=08", "bench"},
         "-gimage="},
    };
    return benches;
}

// Verilator's binary tells of its $finish, and 5.006 has no flag to quiet it.
bool is_finish_line(const std::string& line) {
    const std::string tail = ": Verilog $finish";
    return line.rfind("- ", 0) == 0 && line.size() > tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> printed_lines(const ProgramResult& result) {
    std::vector<std::string> lines = lines_of(result.standard_output);
    lines.erase(std::remove_if(lines.begin(), lines.end(), is_finish_line), lines.end());
    return lines;
}

ProgramResult run_dump(const fs::path& work, const std::vector<std::string>& arguments) {
    ProgramRun dump = companion_run("memscribe-dump", work, arguments);
    return run_program(dump);
}

// The benches of this simulator, each built once for all the tests, in one
// work directory that the tests' images go in too.
class ReferenceBench : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = std::make_unique<WorkDirectory>();
        for (const KitBench& bench : kit_benches()) {
            if (bench.simulator != simulator_name()) {
                continue;
            }
            const fs::path folder = work_->path() / bench.folder;
            fs::create_directory(folder);
            for (const Command& step : bench.build) {
                const ProgramResult built = run_command(step, folder);
                if (built.exit_status != 0 || built.standard_error.find("%Warning") != std::string::npos) {
                    build_failures_ += transcript(step, built);
                }
            }
            benches_.push_back(&bench);
        }
    }
    static void TearDownTestSuite() {
        benches_.clear();
        work_.reset();
    }
    void SetUp() override { ASSERT_EQ(build_failures_, "") << "a bench did not build cleanly"; }

    static const fs::path& work() { return work_->path(); }

    static ProgramResult run_bench(const KitBench& bench, const fs::path& image,
                                   const std::vector<std::string>& options = {}) {
        Command command = bench.run;
        command.push_back(bench.image_option + image.string());
        command.insert(command.end(), options.begin(), options.end());
        return run_command(command, work() / bench.folder);
    }

    // Each bench prints exactly the dump's listing of the image (which the
    // dump lists even where its check finds no line feed at the end).
    static void expect_listing(const fs::path& image) {
        const ProgramResult listed = run_dump(work(), {image.string()});
        ASSERT_FALSE(listed.standard_output.empty()) << listed.standard_error;
        for (const KitBench* bench : benches_) {
            SCOPED_TRACE(bench->folder);
            const ProgramResult printed = run_bench(*bench, image);
            ASSERT_EQ(printed.exit_status, 0) << transcript(bench->run, printed);
            EXPECT_EQ(printed_lines(printed), lines_of(listed.standard_output))
                << transcript(bench->run, printed);
        }
    }

    static std::vector<const KitBench*> benches_;

private:
    static std::unique_ptr<WorkDirectory> work_;
    static std::string build_failures_;
};

std::vector<const KitBench*> ReferenceBench::benches_;
std::unique_ptr<WorkDirectory> ReferenceBench::work_;
std::string ReferenceBench::build_failures_;

// Converts `script` (text) under `name` in `folder`; the image's path.
fs::path convert(const fs::path& folder, const std::string& name, const std::string& script) {
    write_file(folder / name, script);
    const ProgramResult converted = run_memscribe(folder, {name});
    EXPECT_EQ(converted.exit_status, 0) << converted.standard_output;
    return folder / fs::path(name).replace_extension(".mem");
}

std::string with_cr_lf(const std::string& text) {
    std::string converted;
    for (const char byte : text) {
        if (byte == '\n') {
            converted.push_back('\r');
        }
        converted.push_back(byte);
    }
    return converted;
}

// Every example, also in CR LF and with its last line feed gone, which the
// loader takes as well.
TEST_F(ReferenceBench, TheExampleBenchNamesEachCommandByTheWordIndexTheDumpLists) {
    std::size_t examples = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(examples_dir)) {
        if (entry.path().extension() != ".stm") {
            continue;
        }
        ++examples;
        const std::string script = entry.path().filename().string();
        SCOPED_TRACE(script);
        const fs::path image = convert(work(), script, read_file(entry.path()));
        expect_listing(image);

        const std::string lines = read_file(image);
        const fs::path cr_lf = work() / ("cr-lf-" + image.filename().string());
        write_file(cr_lf, with_cr_lf(lines));
        expect_listing(cr_lf);
        const fs::path unended = work() / ("unended-" + image.filename().string());
        write_file(unended, lines.substr(0, lines.size() - 1));
        expect_listing(unended);
    }
    EXPECT_GT(examples, 0U);
}

// A script of random commands: every command, each argument sometimes left
// to its default, and values drawn from zero, the widest the field takes, its
// top bit alone, and any.
std::string random_script(std::mt19937_64& random) {
    std::string script;
    const std::size_t lines = 1 + random() % 12;
    for (std::size_t line = 0; line < lines; ++line) {
        const CommandEntry& command = commands[random() % commands.size()];
        script += std::string(command.keyword);
        const std::size_t given =
            random() % 4 == 0 ? random() % (command.arguments_read + 1) : command.arguments_read;
        for (std::size_t argument = 0; argument < given; ++argument) {
            const unsigned width = layout_of(command.fields[argument]).width;
            const std::uint64_t mask = field_mask(width);
            const std::uint64_t values[] = {0, mask, std::uint64_t{1} << (width - 1), random() & mask};
            script += " 0x" + [](std::uint64_t value) {
                std::string digits;
                do {
                    digits.insert(digits.begin(), "0123456789abcdef"[value % 16]);
                    value /= 16;
                } while (value != 0);
                return digits;
            }(values[random() % 4]);
        }
        script += "\n";
    }
    return script;
}

TEST_F(ReferenceBench, PrintsTheDumpsListingOfRandomImages) {
    std::mt19937_64 random(20261231);
    const fs::path folder = work() / "random";
    fs::create_directory(folder);
    for (int count = 0; count < 200; ++count) {
        const std::string script = random_script(random);
        SCOPED_TRACE(script);
        const fs::path image = convert(folder, "random-" + std::to_string(count) + ".stm", script);
        expect_listing(image);
        if (HasFatalFailure() || HasNonfatalFailure()) {
            return;
        }
    }
}

// The lines of an image, each with its line end.
std::vector<std::string> image_lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size() - 1) + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// The opcode field's digits of a command word's line set to an opcode that
// names no command.
std::string with_unknown_opcode(std::string line) {
    unsigned opcode = 1;
    while (known_opcode(static_cast<std::uint8_t>(opcode)) != Opcode::none) {
        ++opcode;
    }
    for (unsigned bit = 0; bit < opcode_width; ++bit) {
        line[line.size() - 2 - bit] = ((opcode >> bit) & 1U) != 0 ? '1' : '0';
    }
    return line;
}

// An image that is not whole, made from the image of
//   wal 0x10 0xa5 / ral 0x10 / wfi 1 / slp 100
// whose words are: 0 wal, 1 its data, 2 ral, 3 wfi, 4 slp, 5 the end word.
struct BrokenImage {
    std::string name;
    std::vector<std::string> (*make)(std::vector<std::string> lines);
};

const BrokenImage broken_images[] = {
    {"cut",
     [](std::vector<std::string> lines) {
         lines.pop_back();
         return lines;
     }},
    {"lost-data-word",
     [](std::vector<std::string> lines) {
         lines.resize(1);
         return lines;
     }},
    {"39-digits",
     [](std::vector<std::string> lines) {
         lines[2].erase(0, 1);
         return lines;
     }},
    {"41-digits",
     [](std::vector<std::string> lines) {
         lines[2].insert(0, "0");
         return lines;
     }},
    {"x-digit",
     [](std::vector<std::string> lines) {
         lines[3][5] = 'x';
         return lines;
     }},
    {"tab",
     [](std::vector<std::string> lines) {
         lines[3][0] = '\t';
         return lines;
     }},
    {"empty-line",
     [](std::vector<std::string> lines) {
         lines.insert(lines.begin() + 2, "\n");
         return lines;
     }},
    {"unknown-opcode",
     [](std::vector<std::string> lines) {
         lines[2] = with_unknown_opcode(lines[2]);
         return lines;
     }},
    {"words-after-end",
     [](std::vector<std::string> lines) {
         lines.push_back(lines[2]);
         return lines;
     }},
};

// The dump's first finding, less its column: IMAGE:LINE: error: MESSAGE [CODE].
std::string first_finding(const fs::path& work, const std::vector<std::string>& arguments) {
    const ProgramResult checked = run_dump(work, arguments);
    EXPECT_EQ(checked.exit_status, 1) << checked.standard_error;
    const std::string first = lines_of(checked.standard_error).at(0);
    const std::size_t severity = first.find(": error: ");
    const std::size_t column = first.rfind(':', severity - 1);
    return first.substr(0, column) + first.substr(severity);
}

bool has_line_ending_in(const ProgramResult& result, const std::string& message) {
    for (const std::string& line : lines_of(result.standard_output + result.standard_error)) {
        if (line.size() >= message.size() &&
            line.compare(line.size() - message.size(), message.size(), message) == 0) {
            return true;
        }
    }
    return false;
}

// No word replayed: none of the rows the image would have given is printed.
void expect_nothing_replayed(const ProgramResult& result, const std::vector<std::string>& rows) {
    for (const std::string& line : lines_of(result.standard_output)) {
        EXPECT_EQ(std::find(rows.begin(), rows.end(), line), rows.end()) << "replayed: " << line;
    }
}

TEST_F(ReferenceBench, StopsOnAnImageThatIsNotWholeWithTheDumpsFirstFinding) {
    const fs::path whole = convert(work(), "whole.stm", "wal 0x10 0xa5\nral 0x10\nwfi 1\nslp 100\n");
    const std::string whole_text = read_file(whole);
    const std::vector<std::string> rows = lines_of(run_dump(work(), {whole.string()}).standard_output);
    ASSERT_EQ(image_lines(whole_text).size(), 6U) << whole_text;
    const bool vhdl = simulator_name() == "ghdl";
    for (const BrokenImage& broken : broken_images) {
        for (const bool cr_lf : {false, true}) {
            SCOPED_TRACE(broken.name + (cr_lf ? " in CR LF" : ""));
            std::string text = joined(broken.make(image_lines(whole_text)));
            text = cr_lf ? with_cr_lf(text) : text;
            const fs::path image = work() / (broken.name + (cr_lf ? "-cr-lf" : "") + ".mem");
            write_file(image, text);
            const std::string message = first_finding(work(), {"--check", image.string()});
            for (const KitBench* bench : benches_) {
                SCOPED_TRACE(bench->folder);
                const ProgramResult stopped = run_bench(*bench, image);
                EXPECT_NE(stopped.exit_status, 0) << transcript(bench->run, stopped);
                expect_nothing_replayed(stopped, rows);
                if (!vhdl || !cr_lf) {
                    EXPECT_TRUE(has_line_ending_in(stopped, message)) << message << "\n"
                                                                      << transcript(bench->run, stopped);
                }
                if (vhdl) {
                    // Run on past the failure, the bench finds no word loaded.
                    const ProgramResult went_on = run_bench(*bench, image, {"--assert-level=none"});
                    expect_nothing_replayed(went_on, rows);
                }
            }
        }
    }
}

// The reference benches' memories hold 4096 words: one more, and a bench
// stops with the dump's depth-exceeded, which names the loader's DEPTH
// where the dump names --depth.
TEST_F(ReferenceBench, StopsOnAnImageLargerThanItsMemory) {
    const std::size_t depth = 4096;
    std::string script;
    for (std::size_t line = 0; line < depth; ++line) {
        script += "slp 1\n";
    }
    const fs::path image = convert(work(), "deep.stm", script);
    std::string message =
        first_finding(work(), {"--check", "--depth=" + std::to_string(depth), image.string()});
    const std::string option = "--depth";
    message.replace(message.find(option), option.size(), "DEPTH");
    const std::vector<std::string> rows = lines_of(run_dump(work(), {image.string()}).standard_output);
    for (const KitBench* bench : benches_) {
        SCOPED_TRACE(bench->folder);
        const ProgramResult stopped = run_bench(*bench, image);
        EXPECT_NE(stopped.exit_status, 0) << transcript(bench->run, stopped);
        expect_nothing_replayed(stopped, rows);
        EXPECT_TRUE(has_line_ending_in(stopped, message)) << message << "\n"
                                                          << transcript(bench->run, stopped);
    }
    // One word fewer fills the memory, and is replayed whole.
    expect_listing(
        convert(work(), "full.stm", script.substr(0, script.size() - std::string("slp 1\n").size())));
}

TEST_F(ReferenceBench, StopsOnAnImageItCannotOpen) {
    const fs::path image = work() / "no-such-image.mem";
    for (const KitBench* bench : benches_) {
        SCOPED_TRACE(bench->folder);
        const ProgramResult stopped = run_bench(*bench, image);
        EXPECT_NE(stopped.exit_status, 0) << transcript(bench->run, stopped);
        EXPECT_TRUE(has_line_ending_in(stopped, "memscribe_image: cannot open '" + image.string() + "'"))
            << transcript(bench->run, stopped);
    }
}

// A bench of one's own that takes one name from the package and one from the
// include, and memscribe_image's words without its count.
constexpr std::string_view partial_bench = R"(module partial;
    import memscribe_pkg::END_WORD;
    memscribe_image #(.DEPTH(16)) image();
    opcode_name name();
    initial begin
        image.load("image.mem");
        if (image.words[0] == END_WORD) $display("no command");
        $finish;
    end
endmodule
)";
constexpr std::string_view partial_module = R"(module opcode_name;
`include "memscribe.vh"
    initial $display("wal is %0d", MEMSCRIBE_OPCODE_WAL);
endmodule
)";

TEST(Verilator, BuildsABenchThatUsesOnlyPartOfTheKitWithoutAWarning) {
    if (simulator_name() != "verilator") {
        GTEST_SKIP() << "a build check of Verilator's";
    }
    const WorkDirectory work;
    write_file(work.path() / "partial.sv", std::string(partial_bench));
    write_file(work.path() / "opcode_name.v", std::string(partial_module));
    const Command build = {
        "verilator",     "--binary",  "-Wall", "-I" + hdl_dir.string(), "--top-module",
        "partial",       "--Mdir",    "obj",   kit("memscribe_pkg.sv"), kit("memscribe_image.v"),
        "opcode_name.v", "partial.sv"};
    const ProgramResult built = run_command(build, work.path());
    EXPECT_EQ(built.exit_status, 0) << transcript(build, built);
    EXPECT_EQ(built.standard_error.find("%Warning"), std::string::npos) << transcript(build, built);
}

}  // namespace
}  // namespace memscribe::testing
