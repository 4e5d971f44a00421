// memscribe-dump's per-word path over the words of the benchmark mix: ns per
// image line for the decoder, and per output line for the listing and the
// script writers.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "dump/output_lines.hpp"
#include "memscribe/image/decode_image.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "script_mix.hpp"

namespace memscribe::bench {

namespace {

// The image lines of a script of the mix, without their line feeds, and
// without the end word, so that the walk can go round them again and again.
const std::vector<std::string>& image_lines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        for (const std::string& script_line : microbenchmark_lines()) {
            for (const InstructionWord word : encode_command(parse_stimulus_line(script_line))) {
                const WordLine spelled = spell_word(word);
                made.emplace_back(spelled.data(), spelled.size() - 1);
            }
        }
        return made;
    }();
    return lines;
}

const DecodedImage& decoded() {
    static const DecodedImage image = [] {
        std::string text;
        for (const std::string& line : image_lines()) {
            text.append(line).push_back('\n');
        }
        return decode_image(text);
    }();
    return image;
}

void BM_DecodeImageLine(benchmark::State& state) {
    const std::vector<std::string>& lines = image_lines();
    ImageDecoder decoder;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.take_line(lines[next]));
        next = next + 1 == lines.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeImageLine);

void BM_FormatListingRow(benchmark::State& state) {
    const std::vector<DecodedWord>& words = decoded().words;
    dump::OutputLine line;
    std::size_t next = 0;
    for (auto _ : state) {
        dump::format_listing_row(words[next], line);
        benchmark::DoNotOptimize(line.text().data());
        next = next + 1 == words.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatListingRow);

void BM_FormatScriptLine(benchmark::State& state) {
    const std::vector<DecodedCommand>& commands = decoded().commands;
    dump::OutputLine line;
    std::size_t next = 0;
    for (auto _ : state) {
        dump::format_script_line(commands[next], line);
        benchmark::DoNotOptimize(line.text().data());
        next = next + 1 == commands.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatScriptLine);

}  // namespace

}  // namespace memscribe::bench
