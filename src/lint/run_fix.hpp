#pragma once

#include <string>
#include <vector>

#include "io/program_messages.hpp"
#include "lint/options.hpp"

namespace memscribe::lint {

// Runs memscribe-lint --fix or --diff over the scripts of `options`, none of
// them standard input; `sharing` is, for each, the other script of the run
// that gives the same image, or empty. Returns the exit status, which is
// that of the lint on the scripts as the fix leaves them.
int run_fix(const Options& options, const std::vector<std::string>& sharing, const ProgramMessages& messages);

}  // namespace memscribe::lint
