#pragma once

#include <cstdio>
#include <string>

namespace memscribe::testing {

// A descriptor to hand a program's output class, and what was written to it:
// a temporary file, removed when the object goes.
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
    std::FILE* file_;
};

}  // namespace memscribe::testing
