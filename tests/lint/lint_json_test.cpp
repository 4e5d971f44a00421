// The lint's JSON is JSON whatever the script holds: random scripts of
// arbitrary bytes, through the whole check of a script, always give a
// document that a strict reader takes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "io/buffered_output.hpp"
#include "lint/lint_script.hpp"
#include "lint/report.hpp"
#include "support/captured_output.hpp"
#include "support/strict_json.hpp"
#include "support/work_directory.hpp"

namespace memscribe::lint {
namespace {

std::string json_of(const std::string& script_name) {
    const memscribe::testing::CapturedOutput captured;
    {
        BufferedOutput output(captured.descriptor());
        Report report(DiagnosticFormat::json, output);
        EXPECT_EQ(lint_script(script_name, CodeSet::all(), report), std::nullopt);
        report.finish();
        EXPECT_TRUE(output.flush());
    }
    return captured.text();
}

TEST(LintJson, IsStrictJsonForRandomScripts) {
    const memscribe::testing::WorkDirectory work;
    const std::string name = (work.path() / "random.stm").string();
    std::mt19937 random(22);
    std::uniform_int_distribution<int> length(0, 30);
    std::uniform_int_distribution<int> byte(0, 255);
    // Pieces scripts are made of, and those that make the lint suggest a
    // text with the bytes that follow, so that suggestions hold them too.
    const std::string pieces[] = {"wal", "ral", "ral0x", "wal,", "0x", "1e", " ", "\t", "\n", "#", "1"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces));
    for (int run = 0; run < 500; ++run) {
        std::string script;
        for (int at = length(random); at > 0; --at) {
            const std::size_t chosen = piece(random);
            if (chosen < std::size(pieces)) {
                script.append(pieces[chosen]);
            } else {
                script.push_back(static_cast<char>(byte(random)));
            }
        }
        std::ofstream(name, std::ios::binary) << script;
        const std::string json = json_of(name);
        std::string why;
        ASSERT_TRUE(memscribe::testing::is_strict_json(json, &why)) << why << "\n" << json;
    }
}

}  // namespace
}  // namespace memscribe::lint
