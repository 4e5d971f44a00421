// The per-line path, piece by piece, over lines of the benchmark mix: ns per
// line for the parser, the encoder and the word writer.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "image/encode_command.hpp"
#include "image/write_word.hpp"
#include "script/parse_stimulus_line.hpp"
#include "script_mix.hpp"

namespace memscribe::bench {

namespace {

// Enough distinct lines that the branch predictor cannot learn the sequence.
constexpr std::size_t mix_lines = 4096;

const std::vector<std::string>& mix() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        MixState state;
        for (std::size_t i = 0; i < mix_lines; ++i) {
            made.push_back(next_mix_line(state));
        }
        return made;
    }();
    return lines;
}

const std::vector<StimulusCommand>& mix_commands() {
    static const std::vector<StimulusCommand> commands = [] {
        std::vector<StimulusCommand> parsed;
        for (const std::string& line : mix()) {
            parsed.push_back(parse_stimulus_line(line));
        }
        return parsed;
    }();
    return commands;
}

// Takes every byte and keeps none, so only the stream's own work is timed.
class DiscardingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void BM_ParseStimulusLine(benchmark::State& state) {
    const std::vector<std::string>& lines = mix();
    StimulusCommand command;
    std::size_t next = 0;
    for (auto _ : state) {
        parse_stimulus_line(lines[next], command);
        benchmark::DoNotOptimize(command);
        next = (next + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseStimulusLine);

// The form that returns a fresh command, for comparison: it allocates.
void BM_ParseStimulusLineByValue(benchmark::State& state) {
    const std::vector<std::string>& lines = mix();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_stimulus_line(lines[next]));
        next = (next + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseStimulusLineByValue);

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

// One word line per iteration, into a stream that discards: formatting, the
// stream write and the flush.
void BM_WriteWord(benchmark::State& state) {
    DiscardingBuffer buffer;
    std::ostream stream(&buffer);
    InstructionWord word = 0x123456789A;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write_word(stream, word));
        word = (word * 0x9E3779B1 + 1) & instruction_word_mask;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteWord);

}  // namespace

}  // namespace memscribe::bench
