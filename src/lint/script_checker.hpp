#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.hpp"
#include "lint/finding.hpp"
#include "lint/line_findings.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe::lint {

// Checks a script line by line as its bytes come, in chunks as a reader with
// a fixed buffer hands them over, and keeps only the line at hand.
class ScriptChecker {
public:
    explicit ScriptChecker(CodeSet enabled) : enabled_(enabled) {}

    // A receiver of the read loop (io/line_reader.hpp). Scans the chunk from
    // `text` to `end`, where a line feed must be, up to its first line feed
    // and returns that line feed's address. A chunk that ends before the line
    // does is continued by the next one.
    const char* scan(const char* text, const char* end) {
        if (line_ended_) {
            // The ended line was kept until now for the caller to show.
            line_.clear();
            line_ended_ = false;
        }
        return scanner_.scan(text, end, line_);
    }
    // The first bytes of a line longer than the reader's buffer, about to be
    // dropped from it.
    void take_part(std::string_view part) { line_.take_part(part); }

    // Ends the line at hand, whose bytes are the parts taken and `rest`, and
    // appends its findings, those enabled and not silenced by a suppression
    // comment. line_kept() holds the line's first bytes until the next scan,
    // as long as `rest` stays in place: it may show them where they are.
    // Inline, as it runs for every line; a line with anything to say goes on
    // in end_doubtful_line.
    void end_line(std::string_view rest, std::vector<Finding>& findings) {
        scanner_.finish(line_);
        line_.end_bytes(rest);
        ++line_number_;
        line_ended_ = true;
        any_command_ = any_command_ || line_.command().opcode != Opcode::none;
        if (!line_.is_plain()) {
            end_doubtful_line(findings);
            return;
        }
        // Nothing to report, and no suppression comment to heed.
        if (line_number_ == 1) {
            silenced_on_first_line_ = CodeSet::none();
        }
        silenced_for_next_ = CodeSet::none();
    }
    std::string_view line_kept() const { return line_.kept(); }

    // Ends the script and appends the findings about it as a whole.
    void end_script(std::vector<Finding>& findings) const;

    // What the converter reads of the line just ended.
    CompactCommand line_command() const { return line_.command(); }

private:
    void end_doubtful_line(std::vector<Finding>& findings);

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
// an empty string: their derived names are the same, or `identity_of` gives
// both images one identity (a hard or symbolic link of another name, where
// both images exist). Standard input ("-") gives no image, and a script
// named twice, by one name or by two of one file, shares its image with no
// other.
std::vector<std::string> scripts_sharing_images(
    const std::vector<std::string>& scripts,
    const std::function<std::optional<host::FileIdentity>(const std::string&)>& identity_of);

}  // namespace memscribe::lint
