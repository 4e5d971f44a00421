/*
 * Generates pseudo-random script text from one 64-bit state that each helper advances as it draws.
 * A line starts with a draw from 0 to 99 that picks a command or an idle line, and further draws
 * fill in the rest. One draw more or fewer in a helper therefore changes the lines that follow it.
 * The in-memory lines and the written script both start from a default state, so they share the
 * same beginning.
 */
#include "script_mix.hpp"

#include <array>
#include <cstddef>
#include <fstream>
#include <string_view>

namespace memscribe::bench {

namespace {

// splitmix64: small, fast and the same everywhere.
std::uint64_t next_random(MixState& mix) {
    std::uint64_t z = (mix.state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t below(MixState& mix, std::uint64_t bound) {
    // Gives 0 to bound - 1; a bound of zero would divide by zero.
    return next_random(mix) % bound;
}

std::string hex(std::uint64_t value) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    // The body runs before the test so that zero still gets a digit: 0 gives 0x0, and 26 gives A,
    // then 1 in front, so 0x1A.
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

// Hex for two arguments in three, as scripts tend to write addresses and data.
std::string number(MixState& mix, std::uint64_t bound) {
    const std::uint64_t value = below(mix, bound);
    return below(mix, 3) != 0 ? hex(value) : std::to_string(value);
}

std::string address(MixState& mix) {
    // Multiples of four from 0x40000000 to 0x4003FFFC.
    return hex(0x40000000 + below(mix, 0x10000) * 4);
}

std::string command_line(MixState& mix, std::uint64_t pick) {
    std::string line;
    // Here pick is 0 to 79, so the bounds are shares of all lines in percent: 25 and 25 for the
    // two `wal` forms, 12 `ral`, 8 `wfi` and 10 `slp`.
    if (pick < 25) {
        line = "wal " + address(mix) + " " + number(mix, 0x100000000);
    } else if (pick < 50) {
        line = "wal " + address(mix) + " " + number(mix, 0x100000000) + " " + number(mix, 16);
    } else if (pick < 62) {
        line = "ral " + address(mix);
    } else if (pick < 70) {
        line = "wfi " + number(mix, 8);
    } else {
        line = "slp " + number(mix, 1000);
    }
    if (below(mix, 4) == 0) {
        line += below(mix, 2) == 0 ? "    # trailing note" : "\t; step";
    }
    return line;
}

std::string idle_line(MixState& mix, std::uint64_t pick) {
    constexpr std::array<std::string_view, 4> comments = {"; bring-up sequence", "# read back the status",
                                                          "   ; wait for the core", "#"};
    constexpr std::array<std::string_view, 4> blanks = {"", "", "  ", "\t"};
    constexpr std::array<std::string_view, 4> unknown = {"nop 3", "WAL 0x10 1", "rd 0x40000000", "5 wal 1"};
    // Indexes whichever table is chosen below, so each must keep four entries.
    const std::size_t choice = below(mix, 4);
    // Of picks 80 to 99, six give comments, five blanks and nine unknown keywords.
    if (pick < 86) {
        return std::string(comments[choice]);
    }
    if (pick < 91) {
        return std::string(blanks[choice]);
    }
    return std::string(unknown[choice]);
}

}  // namespace

std::string next_mix_line(MixState& mix) {
    const std::uint64_t pick = below(mix, 100);
    return pick < 80 ? command_line(mix, pick) : idle_line(mix, pick);
}

const std::vector<std::string>& microbenchmark_lines() {
    static const std::vector<std::string> lines = [] {
        constexpr std::size_t count = 4096;
        std::vector<std::string> made;
        MixState mix;
        for (std::size_t i = 0; i < count; ++i) {
            made.push_back(next_mix_line(mix));
        }
        return made;
    }();
    return lines;
}

bool write_mix_script(const std::string& path, std::uint64_t lines) {
    std::ofstream script(path, std::ios::binary);
    MixState mix;
    for (std::uint64_t i = 0; i < lines && script; ++i) {
        script << next_mix_line(mix) << '\n';
    }
    // Closing flushes the buffered rest, so a write that fails only then still shows in the
    // result.
    script.close();
    return !script.fail();
}

}  // namespace memscribe::bench
