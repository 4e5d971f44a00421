#include "dump/word_selection.hpp"

#include <algorithm>
#include <utility>

namespace memscribe::dump {

namespace {

// What stands at one end of a list's item.
struct Place {
    enum class Kind { place, not_a_number, too_large } kind;
    std::uint64_t value;
};

// A word's place in decimal, the whole of `text`, with any number of digits.
Place place_of(std::string_view text) {
    if (text.empty()) {
        return {Place::Kind::not_a_number, 0};
    }
    std::uint64_t value = 0;
    bool too_large = false;
    for (const char byte : text) {
        if (byte < '0' || byte > '9') {
            return {Place::Kind::not_a_number, 0};
        }
        const auto digit = static_cast<std::uint64_t>(byte - '0');
        // Once past the largest place it stays past, however long the rest.
        too_large = too_large || value > (WordSelection::largest_place - digit) / 10;
        value = too_large ? 0 : value * 10 + digit;
    }
    return {too_large ? Place::Kind::too_large : Place::Kind::place, value};
}

// The range one item of a list names ("3", "10-12"), or what is wrong
// with it in `error`.
std::optional<WordSelection::Range> read_item(std::string_view item, std::string& error) {
    const std::size_t dash = item.find('-');
    const std::string_view first_text = item.substr(0, dash);
    const std::string_view last_text = dash == std::string_view::npos ? first_text : item.substr(dash + 1);
    const Place first = place_of(first_text);
    const Place last = place_of(last_text);
    if (first.kind == Place::Kind::not_a_number || last.kind == Place::Kind::not_a_number) {
        error = "'" + std::string(item) + "' is not a word's place: give N or A-B, counted from 0";
        return std::nullopt;
    }
    if (first.kind == Place::Kind::too_large || last.kind == Place::Kind::too_large) {
        const std::string_view end = first.kind == Place::Kind::too_large ? first_text : last_text;
        error = "'" + std::string(end) + "' is past the largest word's place, " +
                std::to_string(WordSelection::largest_place);
        return std::nullopt;
    }
    if (last.value < first.value) {
        error = "'" + std::string(item) + "' ends before it starts";
        return std::nullopt;
    }
    return WordSelection::Range{first.value, last.value};
}

}  // namespace

bool WordSelection::read_list(std::string_view list, std::vector<Range>& ranges, std::string& error) {
    const std::size_t ranges_before = ranges.size();
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::optional<Range> range = read_item(list.substr(0, comma), error);
        if (!range) {
            ranges.resize(ranges_before);
            return false;
        }
        ranges.push_back(*range);
        if (comma == std::string_view::npos) {
            return true;
        }
        list.remove_prefix(comma + 1);
    }
}

std::optional<WordSelection> WordSelection::parse(std::string_view list, std::string& error) {
    std::vector<Range> ranges;
    if (!read_list(list, ranges, error)) {
        return std::nullopt;
    }
    return WordSelection(std::move(ranges));
}

WordSelection::WordSelection(std::vector<Range> ranges) {
    // In order and merged, so that a place is found by a binary search.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& one, const Range& other) { return one.first < other.first; });
    for (const Range& range : ranges) {
        if (!ranges_.empty() && range.first <= ranges_.back().last + 1) {
            ranges_.back().last = std::max(ranges_.back().last, range.last);
        } else {
            ranges_.push_back(range);
        }
    }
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
