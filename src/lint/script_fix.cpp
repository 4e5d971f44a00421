#include "lint/script_fix.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "io/line_reader.hpp"
#include "lint/script_checker.hpp"

namespace memscribe::lint {

namespace {

// A suggestion, by its bytes' place in the whole text: `begin` up to `end`.
struct Replacement {
    std::size_t begin;
    std::size_t end;
    std::string text;

    bool operator==(const Replacement& other) const {
        return begin == other.begin && end == other.end && text == other.text;
    }
};

// Checks a text held in memory and gathers the suggestions of its findings.
class SuggestionGatherer {
public:
    SuggestionGatherer(CodeSet enabled, std::string_view text) : checker_(enabled), text_(text) {}

    const char* scan(const char* from, const char* end) { return checker_.scan(from, end); }
    void take_part(std::string_view part) { checker_.take_part(part); }
    bool end_line(std::string_view line, bool /*line_feed*/) {
        checker_.end_line(line, findings_);
        const auto line_begin = static_cast<std::size_t>(line.data() - text_.data());
        for (const Finding& finding : findings_) {
            // A range past the bytes kept of a long line has no suggestion;
            // one must lie in its line all the same.
            if (!finding.suggestion.empty() && !finding.whole_script && finding.column >= 1 &&
                finding.end_column >= finding.column && finding.end_column <= line.size()) {
                replacements_.push_back(
                    {line_begin + finding.column - 1, line_begin + finding.end_column, finding.suggestion});
            }
        }
        findings_.clear();
        return true;
    }

    std::vector<Replacement>& replacements() { return replacements_; }

private:
    ScriptChecker checker_;
    std::string_view text_;
    std::vector<Finding> findings_;
    std::vector<Replacement> replacements_;
};

std::vector<Replacement> suggestions_in(const std::string& text, CodeSet enabled) {
    // The line feed behind the text is where a scan stops.
    const std::string scanned = text + '\n';
    const std::string_view held(scanned.data(), text.size());
    SuggestionGatherer gatherer(enabled, held);
    read_lines_in(held, gatherer);
    return std::move(gatherer.replacements());
}

// The replacements that overlap no other, in the order of their places; two
// findings that suggest the same text for the same range are one.
std::vector<Replacement> apart(std::vector<Replacement> replacements) {
    std::sort(replacements.begin(), replacements.end(), [](const Replacement& one, const Replacement& other) {
        return one.begin != other.begin ? one.begin < other.begin : one.end < other.end;
    });
    replacements.erase(std::unique(replacements.begin(), replacements.end()), replacements.end());
    std::vector<Replacement> kept;
    std::size_t furthest_end = 0;  // of the ranges before the one at hand
    for (std::size_t index = 0; index < replacements.size(); ++index) {
        const Replacement& replacement = replacements[index];
        const bool overlaps_earlier = furthest_end > replacement.begin;
        // Sorted by their start, the next range is the first a later one could overlap.
        const bool overlaps_later =
            index + 1 < replacements.size() && replacements[index + 1].begin < replacement.end;
        if (!overlaps_earlier && !overlaps_later) {
            kept.push_back(replacement);
        }
        furthest_end = std::max(furthest_end, replacement.end);
    }
    return kept;
}

}  // namespace

std::string fixed_script(std::string_view text, CodeSet enabled) {
    // A suggestion that gave a line with a suggestion of its own each time
    // would never end: a few rounds are all that any mending takes.
    constexpr int most_rounds = 8;
    std::string fixed(text);
    for (int round = 0; round < most_rounds; ++round) {
        const std::vector<Replacement> applied = apart(suggestions_in(fixed, enabled));
        if (applied.empty()) {
            break;
        }
        std::string next;
        next.reserve(fixed.size());
        std::size_t copied = 0;
        for (const Replacement& replacement : applied) {
            next.append(fixed, copied, replacement.begin - copied).append(replacement.text);
            copied = replacement.end;
        }
        next.append(fixed, copied, std::string::npos);
        if (next == fixed) {
            break;
        }
        fixed = std::move(next);
    }
    return fixed;
}

}  // namespace memscribe::lint
