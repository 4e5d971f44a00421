/*
 * Turns a list of places and ranges into sorted, separate ranges and answers lookups on them.
 * Parsing starts from an empty selection and goes through add, which rebuilds the ranges from old
 * and new ones together. Lookups rely on that order, and contains is answered through first_from.
 */
#include "dump/word_selection.hpp"

#include <algorithm>

namespace memscribe::dump {

namespace {

// A word's place in decimal, the whole of `text`.
std::optional<std::uint64_t> place_of(std::string_view text) {
    // Nineteen digits, leading zeros included, always fit in 64 bits, so neither the sum below nor
    // the last + 1 in add can wrap.
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char byte : text) {
        if (byte < '0' || byte > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(byte - '0');
    }
    return value;
}

}  // namespace

std::optional<WordSelection> WordSelection::parse(std::string_view list, std::string& error) {
    WordSelection selection;
    if (!selection.add(list, error)) {
        return std::nullopt;
    }
    return selection;
}

bool WordSelection::add(std::string_view list, std::string& error) {
    // Works on a copy, so that a bad item late in the list leaves the selection unchanged.
    std::vector<Range> ranges = ranges_;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t dash = item.find('-');
        const std::optional<std::uint64_t> first = place_of(item.substr(0, dash));
        const std::optional<std::uint64_t> last =
            dash == std::string_view::npos ? first : place_of(item.substr(dash + 1));
        // An empty item, as after a trailing comma, fails here, and so do "5-" and "1-2-3", whose
        // second part still holds a dash.
        if (!first || !last) {
            error = "'" + std::string(item) + "' is not a word's place: give N or A-B, counted from 0";
            return false;
        }
        if (*last < *first) {
            error = "'" + std::string(item) + "' ends before it starts";
            return false;
        }
        ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    // In order and merged, so that a place is found by a binary search.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& one, const Range& other) { return one.first < other.first; });
    std::vector<Range> merged;
    for (const Range& range : ranges) {
        // The + 1 also joins neighbours: 10-12 and 13 become 10-13. The larger end is kept, since
        // a range may lie inside the one before.
        if (!merged.empty() && range.first <= merged.back().last + 1) {
            merged.back().last = std::max(merged.back().last, range.last);
        } else {
            merged.push_back(range);
        }
    }
    ranges_ = std::move(merged);
    return true;
}

bool WordSelection::contains(std::uint64_t word) const {
    const std::optional<std::uint64_t> first = first_from(word);
    return first && *first == word;
}

std::optional<std::uint64_t> WordSelection::first_from(std::uint64_t word) const {
    // The first range that does not end before the word.
    const auto range =
        std::lower_bound(ranges_.begin(), ranges_.end(), word,
                         [](const Range& candidate, std::uint64_t place) { return candidate.last < place; });
    if (range == ranges_.end()) {
        return std::nullopt;
    }
    // With 3 and 10-13 selected, 5 gives 10, 11 gives 11 and 14 gives none.
    return std::max(range->first, word);
}

}  // namespace memscribe::dump
