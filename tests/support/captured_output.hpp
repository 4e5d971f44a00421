#pragma once

#include <cstdio>
#include <string>

#include "support/work_directory.hpp"

namespace memscribe::testing {

// A descriptor to hand a program's output class, and what was written to it:
// a file in a work directory of its own, removed when the object goes. Not
// std::tmpfile: under Wine two processes making one at once can pick the same
// name, and then one of them gets none.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    int descriptor() const;
    // Everything written so far.
    std::string text() const;

private:
    WorkDirectory work_;  // outlives the file, which is closed first
    std::FILE* file_;
};

}  // namespace memscribe::testing
