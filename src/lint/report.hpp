#pragma once

#include <string_view>

#include "io/buffered_output.hpp"
#include "lint/finding.hpp"
#include "lint/options.hpp"

namespace memscribe::lint {

// Writes findings as they come, in one of the output formats. It keeps no
// finding, so a script with findings on every line takes no more memory
// than one with none.
class Report {
public:
    Report(Format format, BufferedOutput& output) : format_(format), output_(output) {}

    // A finding in `file` (as named on the command line, or "<stdin>");
    // `line_kept` is its line's first bytes, shown under it in the text form.
    void add(std::string_view file, const Finding& finding, std::string_view line_kept);

    // Completes the document, which the JSON form needs.
    void finish();

    std::uint64_t count() const { return count_; }

private:
    void add_json(std::string_view file, const Finding& finding);

    Format format_;
    BufferedOutput& output_;
    std::uint64_t count_ = 0;
};

}  // namespace memscribe::lint
