#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.hpp"
#include "lint/line_findings.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe::lint {

// Checks a script line by line as its bytes come, in chunks as a reader with
// a fixed buffer hands them over, and keeps only the line at hand.
class ScriptChecker {
public:
    explicit ScriptChecker(CodeSet enabled) : enabled_(enabled) {}

    // Scans the chunk from `text` to `end`, where a line feed must be, up to
    // its first line feed and returns that line feed's address. A chunk that
    // ends before the line does is continued by the next one.
    const char* scan(const char* text, const char* end);

    // Ends the line at hand and appends its findings, those enabled and not
    // silenced by a suppression comment. Until the next scan, line_kept()
    // holds the line's first bytes.
    void end_line(std::vector<Finding>& findings);
    std::string_view line_kept() const { return line_.kept(); }

    // Ends the script and appends the findings about it as a whole.
    void end_script(std::vector<Finding>& findings) const;

    // What the converter reads of the line just ended.
    CompactCommand line_command() const { return line_.command(); }

private:
    CodeSet enabled_;
    LineScanner scanner_;
    LineFindings line_;
    bool line_ended_ = false;
    std::uint64_t line_number_ = 0;
    CodeSet silenced_for_next_ = CodeSet::none();
    CodeSet silenced_on_first_line_ = CodeSet::none();
    bool any_command_ = false;
};

// Findings about the image name the converter derives from `script_name`:
// that it is the script itself (`image_is_script`, which the caller looks up
// on the host), that another script named in the same run, `shared_with`
// (empty for none), gives the same image, or that it lies outside the
// script's folder.
void add_image_name_findings(std::string_view script_name, bool image_is_script, std::string_view shared_with,
                             CodeSet enabled, std::vector<Finding>& findings);

// For each of `scripts`, the first other one that gives the same image, or
// an empty string: their derived names are the same, or `same_file` says
// that both name one file. Standard input ("-") gives no image, and a script
// named twice shares its image with no other.
std::vector<std::string> scripts_sharing_images(
    const std::vector<std::string>& scripts,
    const std::function<bool(const std::string&, const std::string&)>& same_file);

}  // namespace memscribe::lint
