#include "lint/lint_test_support.hpp"

#include <algorithm>

#include "lint/script_checker.hpp"

namespace memscribe::lint::testing {

CheckedScript check_script(std::string_view script, CodeSet enabled, std::size_t chunk_size) {
    CheckedScript checked;
    ScriptChecker checker(enabled);
    while (!script.empty()) {
        const std::size_t line_end = std::min(script.find('\n'), script.size());
        std::string_view line = script.substr(0, line_end);
        script.remove_prefix(std::min(line_end + 1, script.size()));
        do {
            const std::string chunk = std::string(line.substr(0, chunk_size)) + '\n';
            line.remove_prefix(std::min(chunk_size, line.size()));
            checker.scan(chunk.data(), chunk.data() + chunk.size() - 1);
        } while (!line.empty());
        checker.end_line(checked.findings);
        checked.commands.push_back(checker.line_command());
    }
    checker.end_script(checked.findings);
    return checked;
}

}  // namespace memscribe::lint::testing
