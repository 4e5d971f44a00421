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
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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
const fs::path doc_dir = MEMSCRIBE_DOC_DIR;
const fs::path test_bench_dir = MEMSCRIBE_TEST_BENCH_DIR;

std::string kit(const std::string& file) {
    return (hdl_dir / file).string();
}

std::string example(const std::string& file) {
    return (examples_dir / file).string();
}

// A bench under one simulator: built once into its own folder, then run
// there on each image.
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

// A bench in each language, and the kit's folder they are built against.
struct BenchSources {
    std::string verilog;
    std::string systemverilog;
    std::string vhdl;
    fs::path hdl;
};

// The benches of memscribe-hdl(7)'s examples, Verilog, SystemVerilog and
// VHDL in that order, as a reader copies them from the page.
std::vector<std::string> man_page_benches() {
    const std::string page = read_file(doc_dir / "memscribe-hdl.7");
    const std::size_t examples = page.find(".SH EXAMPLES\n");
    const std::size_t end = page.find("\n.SH ", examples + 1);
    std::vector<std::string> benches;
    for (std::size_t at = page.find(".EX\n", examples); at < end; at = page.find(".EX\n", at)) {
        at += 4;
        std::string text = page.substr(at, page.find(".EE\n", at) - at);
        for (const auto& [escape, byte] : std::vector<std::pair<std::string, std::string>>{
                 {"\\-", "-"}, {"\\(ga", "`"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\e", "\\"}}) {
            for (std::size_t found = text.find(escape); found != std::string::npos;
                 found = text.find(escape, found + byte.size())) {
                text.replace(found, escape.size(), byte);
            }
        }
        benches.push_back(text);
    }
    return benches;
}

// Each bench under each simulator and standard it is run by.
std::vector<KitBench> benches_of(const BenchSources& sources) {
    const auto kit = [&](const std::string& file) { return (sources.hdl / file).string(); };
    const std::string include = sources.hdl.string();
    return {
        {"icarus",
         "bench.v-icarus",
         {{"iverilog", "-g2005", "-I", include, "-o", "bench.vvp", sources.verilog,
           kit("memscribe_image.v")}},
         {"vvp", "-n", "bench.vvp"},
         "+image="},
        {"icarus",
         "bench.sv-icarus",
         {{"iverilog", "-g2012", "-I", include, "-o", "bench.vvp", kit("memscribe_pkg.sv"),
           kit("memscribe_image.v"), sources.systemverilog}},
         {"vvp", "-n", "bench.vvp"},
         "+image="},
        {"verilator",
         "bench.v-verilator",
         {{"verilator", "--binary", "-Wall", "-I" + include, "--top-module", "bench", "--Mdir", "obj", "-o",
           "bench", sources.verilog, kit("memscribe_image.v")}},
         verilated_run,
         "+image="},
        {"verilator",
         "bench.sv-verilator",
         {{"verilator", "--binary", "-Wall", "-I" + include, "--top-module", "bench", "--Mdir", "obj", "-o",
           "bench", kit("memscribe_pkg.sv"), kit("memscribe_image.v"), sources.systemverilog}},
         verilated_run,
         "+image="},
        {"ghdl",
         "bench.vhd-93c",
         {{"ghdl", "-a", "--std=93c", kit("memscribe_pkg.vhd"), sources.vhdl},
          {"ghdl", "-e", "--std=93c", "bench"}},
         {"ghdl", "-r", "--std=93c", "bench"},
         "-gimage="},
        {"ghdl",
         "bench.vhd-08",
         {{"ghdl", "-a", "--std=08", kit("memscribe_pkg.vhd"), sources.vhdl},
          {"ghdl", "-e", "--std=08", "bench"}},
         {"ghdl", "-r", "--std=08", "bench"},
         "-gimage="},
    };
}

// The reference benches of examples/ against the build's kit.
struct ReferenceBenches {
    static BenchSources prepare(const fs::path& /*work*/, std::string& /*failures*/) {
        return {example("bench.v"), example("bench.sv"), example("bench.vhd"), hdl_dir};
    }
};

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

// Benches of one's own, the man page's examples, built against the kit as
// `cmake --install` lays it down.
struct OwnBenches {
    static BenchSources prepare(const fs::path& work, std::string& failures) {
        const fs::path prefix = work / "prefix";
        const Command install = {MEMSCRIBE_CMAKE_COMMAND, "--install", MEMSCRIBE_BUILD_DIR, "--prefix",
                                 prefix.string()};
        const ProgramResult installed = run_command(install, work);
        if (installed.exit_status != 0) {
            failures += transcript(install, installed);
        }
        const std::vector<std::string> benches = man_page_benches();
        if (benches.size() != 3) {
            failures += "memscribe-hdl(7) holds " + std::to_string(benches.size()) + " examples, not 3\n";
            return {};
        }
        const fs::path own = work / "own";
        fs::create_directory(own);
        BenchSources sources{(own / "bench.v").string(), (own / "bench.sv").string(),
                             (own / "bench.vhd").string(), prefix / "share" / "memscribe" / "hdl"};
        write_file(sources.verilog, benches[0]);
        write_file(sources.systemverilog, benches[1]);
        write_file(sources.vhdl, benches[2]);
        return sources;
    }
};

// The benches of this simulator, each built once for all the tests, in one
// work directory that the tests' images go in too; `Sources` says which.
template <typename Sources>
class BuiltBenches : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = std::make_unique<WorkDirectory>();
        all_ = benches_of(Sources::prepare(work_->path(), build_failures_));
        for (const KitBench& bench : all_) {
            if (bench.simulator != simulator_name() || !build_failures_.empty()) {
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
        all_.clear();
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

    // Each bench prints `expected` for the image.
    static void expect_printed(const fs::path& image, const std::vector<std::string>& expected) {
        for (const KitBench* bench : benches_) {
            SCOPED_TRACE(bench->folder);
            const ProgramResult printed = run_bench(*bench, image);
            ASSERT_EQ(printed.exit_status, 0) << transcript(bench->run, printed);
            EXPECT_EQ(printed_lines(printed), expected) << transcript(bench->run, printed);
        }
    }

    // Each bench prints exactly the dump's listing of the image (which the
    // dump lists even where its check finds no line feed at the end).
    static void expect_listing(const fs::path& image) {
        const ProgramResult listed = run_dump(work(), {image.string()});
        ASSERT_FALSE(listed.standard_output.empty()) << listed.standard_error;
        expect_printed(image, lines_of(listed.standard_output));
    }

    inline static std::vector<const KitBench*> benches_;

private:
    inline static std::vector<KitBench> all_;
    inline static std::unique_ptr<WorkDirectory> work_;
    inline static std::string build_failures_;
};

using ReferenceBench = BuiltBenches<ReferenceBenches>;
using OwnBench = BuiltBenches<OwnBenches>;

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

// Every example, also in CR LF, with its last line feed gone and with its
// first line alone in CR LF, which the loader takes as well.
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
        const fs::path mixed = work() / ("mixed-" + image.filename().string());
        const std::size_t first_end = lines.find('\n') + 1;
        write_file(mixed, with_cr_lf(lines.substr(0, first_end)) + lines.substr(first_end));
        expect_listing(mixed);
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

// Converts `count` random scripts, seeded, into images in `folder` and hands
// each image to `check`, up to the first that fails.
template <typename Check>
void for_random_images(std::uint64_t seed, int count, const fs::path& folder, Check check) {
    std::mt19937_64 random(seed);
    fs::create_directory(folder);
    for (int made = 0; made < count; ++made) {
        const std::string script = random_script(random);
        SCOPED_TRACE(script);
        check(convert(folder, "random-" + std::to_string(made) + ".stm", script));
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
            return;
        }
    }
}

TEST_F(ReferenceBench, PrintsTheDumpsListingOfRandomImages) {
    for_random_images(20261231, 200, work() / "random", [](const fs::path& image) { expect_listing(image); });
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
    // GHDL's textio ends a line at a CR alone, so the VHDL loader sees other
    // lines than the dump and tells them in its own words.
    bool vhdl_sees_other_lines = false;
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
    {"stray-cr",
     [](std::vector<std::string> lines) {
         lines[3][20] = '\r';
         return lines;
     },
     true},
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
                if (!vhdl || (!cr_lf && !broken.vhdl_sees_other_lines)) {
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

// The blank-separated pieces of a line.
std::vector<std::string> pieces_of(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> pieces;
    for (std::string piece; stream >> piece;) {
        pieces.push_back(piece);
    }
    return pieces;
}

// What the man page's benches print for each command, read off the dump's
// listing: its keyword and operand, and the data and strobe of its data word.
std::vector<std::string> fields_in_listing(const std::vector<std::string>& rows) {
    std::vector<std::string> fields;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::vector<std::string> command = pieces_of(rows[row]);
        if (command.size() < 5 || command[3] != "operand") {
            continue;
        }
        std::string line = command[2] + " " + command[4];
        const std::vector<std::string> data = row + 1 < rows.size() ? pieces_of(rows[row + 1]) : command;
        if (data.size() == 6 && data[2] == "data") {
            line += " " + data[3] + " " + data[5];
        }
        fields.push_back(line);
    }
    return fields;
}

TEST_F(OwnBench, PrintTheFieldsOfEveryCommandOfRandomImagesAgainstTheInstalledKit) {
    for_random_images(20261232, 50, work() / "random", [](const fs::path& image) {
        const ProgramResult listed = run_dump(work(), {image.string()});
        ASSERT_EQ(listed.exit_status, 0) << listed.standard_error;
        const std::vector<std::string> expected = fields_in_listing(lines_of(listed.standard_output));
        ASSERT_FALSE(expected.empty());
        expect_printed(image, expected);
    });
}

TEST(Ghdl, TakesEitherVectorTypeOfAnyRangeAndReadsMetavaluesAsTheKitSays) {
    if (simulator_name() != "ghdl") {
        GTEST_SKIP() << "a check of the VHDL package, run by GHDL";
    }
    const WorkDirectory work;
    for (const std::string standard : {"--std=93c", "--std=08"}) {
        SCOPED_TRACE(standard);
        const fs::path folder = work.path() / standard.substr(6);
        fs::create_directory(folder);
        const std::vector<Command> steps = {
            {"ghdl", "-a", standard, kit("memscribe_pkg.vhd"),
             (test_bench_dir / "kit_overloads.vhd").string()},
            {"ghdl", "-e", standard, "overloads"},
            {"ghdl", "-r", standard, "overloads"},
        };
        for (const Command& step : steps) {
            const ProgramResult result = run_command(step, folder);
            ASSERT_EQ(result.exit_status, 0) << transcript(step, result);
        }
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
