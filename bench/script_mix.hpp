#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace memscribe::bench {

// The state of the line generator; the same seed gives the same lines on every
// machine, so every benchmark run converts the same scripts.
struct MixState {
    std::uint64_t state = 0x6d656d736372ULL;
};

// One script line of the benchmark mix, without its line feed: half `wal` with
// two or three arguments, `ral`, `wfi` and `slp`, and one line in five holding
// no command (comments, empty lines, unknown keywords). Arguments are hex or
// decimal, and some command lines carry a trailing comment. A script of this
// mix gives about 3.6 output lines per line.
std::string next_mix_line(MixState& mix);

// The lines the microbenchmarks go round: the first 4096 of the mix, enough
// distinct lines that the branch predictor cannot learn the sequence.
const std::vector<std::string>& microbenchmark_lines();

// Writes a script of `lines` lines of the mix to `path`.
bool write_mix_script(const std::string& path, std::uint64_t lines);

}  // namespace memscribe::bench
