#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lint/finding.hpp"
#include "lint/report.hpp"

namespace memscribe::lint {

// Why a script could not be checked, with the system's reason.
struct ScriptFailure {
    enum class Kind : std::uint8_t { cannot_open, cannot_read } kind;
    std::string reason;
};

// Checks the script `name` ("-": standard input) and hands its findings to
// the report as each line ends; `shared_with` names another script of the
// run that gives the same image, or is empty. On a failure the findings of the lines read
// before it have been reported. Stops early, without a failure, once the
// report's output is lost.
std::optional<ScriptFailure> lint_script(const std::string& name, CodeSet enabled, Report& report,
                                         std::string_view shared_with = {});

// The same for a script's text held in memory, as the file `name` (no
// standard input) would hold it: what --diff reports of a fixed script that
// it does not write.
void lint_text(const std::string& name, const std::string& text, CodeSet enabled, Report& report,
               std::string_view shared_with = {});

}  // namespace memscribe::lint
