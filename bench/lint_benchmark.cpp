// memscribe-lint's per-line path over lines of the benchmark mix: the scan,
// the bytes check and the findings of each line, as the program runs them
// for each line its reader hands over. The mix has unknown keywords, so some
// lines give findings and the cost of writing one is in the figure.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "lint/finding.hpp"
#include "lint/script_checker.hpp"
#include "script_mix.hpp"

namespace memscribe::bench {

namespace {

void BM_LintLine(benchmark::State& state) {
    std::vector<std::string> lines;
    for (const std::string& line : microbenchmark_lines()) {
        lines.push_back(line + '\n');
    }
    lint::ScriptChecker checker(lint::CodeSet::defaults());
    std::vector<lint::Finding> findings;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = lines[next];
        checker.scan(line.data(), line.data() + line.size() - 1);
        checker.end_line(std::string_view(line).substr(0, line.size() - 1), findings);
        benchmark::DoNotOptimize(findings.data());
        findings.clear();
        next = next + 1 == lines.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LintLine);

}  // namespace

}  // namespace memscribe::bench
