// The per-line path, piece by piece, over lines of the benchmark mix: ns per
// line for the converter's scan, the full parse, the encoder and the speller.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "script_mix.hpp"

namespace memscribe::bench {

namespace {

const std::vector<StimulusCommand>& mix_commands() {
    static const std::vector<StimulusCommand> commands = [] {
        std::vector<StimulusCommand> parsed;
        for (const std::string& line : microbenchmark_lines()) {
            parsed.push_back(parse_stimulus_line(line));
        }
        return parsed;
    }();
    return commands;
}

// Each line with the line feed behind it that the scanner stops at, as the
// converter's reader hands it over.
const std::vector<std::string>& mix_with_line_feeds() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        for (const std::string& line : microbenchmark_lines()) {
            made.push_back(line + '\n');
        }
        return made;
    }();
    return lines;
}

// What the converter does with a line: scan it, keeping what the encoder reads.
void BM_ScanCompactCommand(benchmark::State& state) {
    const std::vector<std::string>& lines = mix_with_line_feeds();
    LineScanner scanner;
    std::size_t next = 0;
    for (auto _ : state) {
        CompactCommand command;
        CompactCommandReceiver receiver(command);
        const std::string& line = lines[next];
        benchmark::DoNotOptimize(scanner.scan(line.data(), line.data() + line.size() - 1, receiver));
        scanner.finish(receiver);
        benchmark::DoNotOptimize(command);
        next = (next + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanCompactCommand);

// The library's full parse, which copies the line and lists every argument.
void BM_ParseStimulusLine(benchmark::State& state) {
    const std::vector<std::string>& lines = microbenchmark_lines();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_stimulus_line(lines[next]));
        next = (next + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseStimulusLine);

void BM_EncodeCommand(benchmark::State& state) {
    const std::vector<StimulusCommand>& commands = mix_commands();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode_command(commands[next]));
        next = (next + 1) % commands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeCommand);

void BM_SpellWord(benchmark::State& state) {
    InstructionWord word = 0x123456789A;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spell_word(word));
        word = (word * 0x9E3779B1 + 1) & instruction_word_mask;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpellWord);

}  // namespace

}  // namespace memscribe::bench
