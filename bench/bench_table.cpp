// Times memscribe against the writes-only floor on scripts of the benchmark
// mix and prints the table of the README's performance section.
//
// bench_table --memscribe PATH --floor PATH [--compare LABEL=PATH]... [--lines N]...
//             [--lint PATH] [--dump PATH]
//
// With --lint and --dump, a second table gives the companions' instructions
// on the script of 10^5 lines (which --lines must name) and its image; with
// --dump a third times the dump's listing beside its script and as JSON
// against the plain listing, on the largest image up to 10^6 lines.
//
// Run it from an empty working directory: scripts, plans and outputs go there.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script_mix.hpp"
#include "timed_run.hpp"
#include "write_plan.hpp"

namespace memscribe::bench {

namespace {

struct Program {
    std::string label;
    std::string path;
};

struct Options {
    Program memscribe;
    std::string floor;
    std::vector<Program> compared;  // timed on the smallest script only
    std::vector<std::uint64_t> lines;
    std::string lint;  // the companions, counted on companion_lines
    std::string dump;
};

// The script the companions are counted on, and the image made from it.
constexpr std::uint64_t companion_lines = 100000;

struct Sink {
    std::string label;
    std::string path;
};

// The floor's program name; the plan is made for memscribe's.
const std::string program_name = "memscribe";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Short runs are dominated by start-up and scheduling noise and need many
// pairs. Long ones take seconds each, but a shared machine's load drifts
// over seconds too, so up to 10^6 lines they get as many pairs as 10^5.
int pairs_for(std::uint64_t lines) {
    if (lines <= 1000) {
        return 101;
    }
    return lines <= 1000000 ? 11 : 5;
}

std::uint64_t count_lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return static_cast<std::uint64_t>(
        std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n'));
}

std::uint64_t file_size(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Case {
    std::string script;
    std::string image;
    std::string plan;
    std::uint64_t lines = 0;
    std::uint64_t output_lines = 0;
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "bench_table: " << message << '\n';
    std::exit(1);
}

// The last lines of a file, from its last 4 KiB: a console can be gigabytes.
std::string last_lines(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff start =
        std::max<std::streamoff>(0, static_cast<std::streamoff>(file.tellg()) - 4096);
    file.seekg(start);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    if (start > 0 && !lines.empty()) {
        lines.erase(lines.begin());  // begins inside a line
    }
    std::string tail;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        tail += (tail.empty() ? "  " : "\n  ") + lines[i];
    }
    return tail;
}

// A failed run is told with its command line, how it ended and, where its
// console went to a file, the last lines it wrote there: the work folder that
// holds that file is removed when bench/run exits.
RunResult run_or_fail(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& console) {
    const std::optional<RunResult> result = timed_run(program, arguments, console);
    if (result && succeeded(*result)) {
        return *result;
    }
    std::string command = program;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        command += " " + arguments[i];
    }
    if (!result) {
        fail("run of " + command + " could not be started or waited for");
    }
    std::string message = "run of " + command + " " + describe_end(*result);
    if (console != "/dev/null") {
        const std::string tail = last_lines(console, 10);
        message +=
            tail.empty() ? ", writing nothing to its console" : "; the last lines of its console:\n" + tail;
    }
    fail(message);
}

// Writes the script and its plan, then checks on a first run that the floor
// writes as many bytes to each file as memscribe does.
Case prepare(const Options& options, std::uint64_t lines) {
    Case c;
    c.lines = lines;
    const std::string base = "mix-" + std::to_string(lines);
    c.script = base + ".stm";
    c.image = base + ".mem";
    c.plan = base + ".plan";
    if (!write_mix_script(c.script, lines) || write_plan(c.script, program_name, c.plan) == 0) {
        fail("cannot prepare " + c.script);
    }
    const std::string console = "console.txt";
    run_or_fail(options.memscribe.path, {program_name, c.script}, console);
    c.output_lines = count_lines(console) + count_lines(c.image);
    const std::uint64_t console_bytes = file_size(console);
    const std::uint64_t image_bytes = file_size(c.image);
    run_or_fail(options.floor, {"write_floor", c.plan, c.image}, console);
    if (file_size(console) != console_bytes || file_size(c.image) != image_bytes) {
        fail("the floor's writes differ from memscribe's for " + c.script);
    }
    return c;
}

std::string per_line(const char* pattern, std::optional<std::uint64_t> count, std::uint64_t lines) {
    return count ? format(pattern, static_cast<double>(*count) / static_cast<double>(lines)) : "-";
}

void print_row(const Program& program, const std::string& floor_path, const Case& c, const Sink& sink) {
    std::vector<double> times;
    std::vector<double> floor_times;
    std::vector<double> ratios;
    RunResult last;
    const int pairs = pairs_for(c.lines);
    for (int pair = 0; pair < pairs; ++pair) {
        last = run_or_fail(program.path, {program_name, c.script}, sink.path);
        const RunResult floor = run_or_fail(floor_path, {"write_floor", c.plan, c.image}, sink.path);
        times.push_back(last.seconds);
        floor_times.push_back(floor.seconds);
        ratios.push_back(last.seconds / floor.seconds);
    }
    const double writes_per_line =
        static_cast<double>(last.write_calls) / static_cast<double>(c.output_lines);
    const std::optional<long> peak_rss = peak_rss_kib(program.path, {program_name, c.script});
    // Traced and counted once per script, where that takes seconds, not
    // minutes: system calls by output line, instructions by script line.
    std::string calls_per_line = "-";
    std::string instructions_per_line = "-";
    if (sink.label == "/dev/null" && c.lines <= 1000000) {
        const std::vector<std::string> arguments = {program_name, c.script};
        calls_per_line = per_line("%.4f", count_system_calls(program.path, arguments), c.output_lines);
        instructions_per_line = per_line("%.0f", count_instructions(program.path, arguments), c.lines);
    }
    std::cout << "| " << program.label << " | " << c.lines << " | " << sink.label << " | " << pairs << " | "
              << format("%.3f", median(times) * 1000) << " | " << format("%.3f", median(floor_times) * 1000)
              << " | " << format("%.3f", median(ratios)) << " | " << format("%.4f", writes_per_line) << " | "
              << calls_per_line << " | " << instructions_per_line << " | "
              << (peak_rss ? std::to_string(*peak_rss) : "-") << " |" << std::endl;
}

Options parse_options(int argc, char* argv[]) {
    Options options;
    options.memscribe.label = "memscribe";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--memscribe") {
            options.memscribe.path = value;
        } else if (flag == "--floor") {
            options.floor = value;
        } else if (flag == "--compare" && value.find('=') != std::string::npos) {
            options.compared.push_back({value.substr(0, value.find('=')), value.substr(value.find('=') + 1)});
        } else if (flag == "--lines") {
            options.lines.push_back(std::stoull(value));
        } else if (flag == "--lint") {
            options.lint = value;
        } else if (flag == "--dump") {
            options.dump = value;
        } else {
            fail("unknown option " + flag);
        }
    }
    if (options.memscribe.path.empty() || options.floor.empty() || options.lines.empty()) {
        fail("usage: bench_table --memscribe PATH --floor PATH [--compare LABEL=PATH]... --lines N...");
    }
    return options;
}

// One form of a companion's run, and what its count is divided by.
struct CompanionRun {
    std::string program;
    std::string form;
    std::vector<std::string> arguments;  // argv[0] included; the file goes last
    bool per_word;                       // by the image's words, not the script's lines
    int status;                          // the mix has findings for the lint
};

// The companions' instructions per script line (the lint) or per word (the
// dump) on the case's script and its image.
void print_companions(const Options& options, const Case& c) {
    const std::vector<CompanionRun> runs = {
        {options.lint, "gcc", {"memscribe-lint", "--format=gcc"}, false, 1},
        {options.lint, "text", {"memscribe-lint", "--format=text"}, false, 1},
        {options.lint, "JSON", {"memscribe-lint", "--format=json"}, false, 1},
        {options.dump, "listing", {"memscribe-dump"}, true, 0},
        {options.dump, "--check", {"memscribe-dump", "--check"}, true, 0},
        {options.dump, "--script", {"memscribe-dump", "--script"}, true, 0},
        {options.dump, "listing --source", {"memscribe-dump", "--source=" + c.script}, true, 0},
        {options.dump, "listing JSON", {"memscribe-dump", "--format=json"}, true, 0},
        {options.dump,
         "listing JSON --source",
         {"memscribe-dump", "--format=json", "--source=" + c.script},
         true,
         0},
        {options.dump, "--check --source", {"memscribe-dump", "--check", "--source=" + c.script}, true, 0},
    };
    // The floor leaves the image with bytes of the right sizes only: the
    // dump reads the converter's own.
    run_or_fail(options.memscribe.path, {program_name, c.script}, "/dev/null");
    const std::uint64_t words = count_lines(c.image);
    std::cout << "\n| program | form | lines | words | instructions/unit | unit |\n"
              << "|---|---|--:|--:|--:|---|" << std::endl;
    for (const CompanionRun& run : runs) {
        std::vector<std::string> arguments = run.arguments;
        arguments.push_back(run.per_word ? c.image : c.script);
        const std::optional<std::uint64_t> count = count_instructions(run.program, arguments, run.status);
        std::cout << "| " << arguments[0] << " | " << run.form << " | " << c.lines << " | " << words << " | "
                  << per_line("%.0f", count, run.per_word ? words : c.lines) << " | "
                  << (run.per_word ? "word" : "script line") << " |" << std::endl;
    }
}

// memscribe-dump's listing beside its script and as JSON, timed against the
// plain listing on the largest image up to 10^6 lines: the three runs take
// turns, so that a drift in the machine's load falls on all of them alike.
void print_dump_times(const Options& options, const Case& c) {
    run_or_fail(options.memscribe.path, {program_name, c.script}, "/dev/null");
    const std::vector<std::pair<std::string, std::vector<std::string>>> forms = {
        {"listing", {"memscribe-dump", c.image}},
        {"listing --source", {"memscribe-dump", "--source=" + c.script, c.image}},
        {"listing JSON", {"memscribe-dump", "--format=json", c.image}},
    };
    std::vector<std::vector<double>> times(forms.size());
    std::vector<std::vector<double>> ratios(forms.size());
    for (int round = 0; round < pairs_for(c.lines); ++round) {
        for (std::size_t form = 0; form < forms.size(); ++form) {
            times[form].push_back(run_or_fail(options.dump, forms[form].second, "/dev/null").seconds);
            ratios[form].push_back(times[form].back() / times[0].back());
        }
    }
    std::cout << "\n| program | form | words | runs | median ms | ratio to the listing | peak RSS KiB |\n"
              << "|---|---|--:|--:|--:|--:|--:|" << std::endl;
    for (std::size_t form = 0; form < forms.size(); ++form) {
        const std::optional<long> peak_rss = peak_rss_kib(options.dump, forms[form].second);
        std::cout << "| memscribe-dump | " << forms[form].first << " | " << count_lines(c.image) << " | "
                  << times[form].size() << " | " << format("%.1f", median(times[form]) * 1000) << " | "
                  << format("%.2f", median(ratios[form])) << " | "
                  << (peak_rss ? std::to_string(*peak_rss) : "-") << " |" << std::endl;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const Options options = parse_options(argc, argv);
    const std::vector<Sink> sinks = {{"/dev/null", "/dev/null"}, {"file", "console.txt"}};
    std::cout << "| program | lines | console | pairs | median ms | floor ms | ratio | writes/line | "
                 "syscalls/line | instructions/line | peak RSS KiB |\n"
              << "|---|--:|---|--:|--:|--:|--:|--:|--:|--:|--:|" << std::endl;
    std::optional<Case> companions;
    for (std::size_t i = 0; i < options.lines.size(); ++i) {
        const Case c = prepare(options, options.lines[i]);
        for (const Sink& sink : sinks) {
            print_row(options.memscribe, options.floor, c, sink);
        }
        if (i == 0) {
            for (const Program& program : options.compared) {
                for (const Sink& sink : sinks) {
                    print_row(program, options.floor, c, sink);
                }
            }
        }
        if (c.lines == companion_lines) {
            companions = c;
        }
    }
    if (!options.lint.empty() && !options.dump.empty()) {
        if (!companions) {
            fail("the companions are counted on " + std::to_string(companion_lines) +
                 " lines: give --lines " + std::to_string(companion_lines));
        }
        print_companions(options, *companions);
    }
    if (!options.dump.empty()) {
        // The largest case up to 10^6 lines.
        std::uint64_t largest = 0;
        for (const std::uint64_t lines : options.lines) {
            largest = lines <= 1000000 ? std::max(largest, lines) : largest;
        }
        if (largest > 0) {
            print_dump_times(options, prepare(options, largest));
        }
    }
    return 0;
}

}  // namespace memscribe::bench

int main(int argc, char* argv[]) {
    return memscribe::bench::main(argc, argv);
}
