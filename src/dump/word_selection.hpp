#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace memscribe::dump {

// The words that --word names, by their places counted from 0: "3",
// "10-12", or several of these separated by commas. Empty: every word.
class WordSelection {
public:
    // The places from `first` to `last`, both included.
    struct Range {
        std::uint64_t first;
        std::uint64_t last;
    };

    // No image holds a word past this place: a file holds fewer lines than
    // the largest file size.
    static constexpr std::uint64_t largest_place = std::numeric_limits<std::int64_t>::max();

    // Appends the ranges that a list names to `ranges`; false, with what is
    // wrong in `error` and `ranges` as they were, when the list is wrong.
    static bool read_list(std::string_view list, std::vector<Range>& ranges, std::string& error);
    // The selection one list names, or what is wrong with it in `error`.
    static std::optional<WordSelection> parse(std::string_view list, std::string& error);

    WordSelection() = default;
    // The words of ranges gathered in any order, from any number of lists:
    // sorted and merged once, so that many lists cost what one long list
    // costs.
    explicit WordSelection(std::vector<Range> ranges);

    bool empty() const { return ranges_.empty(); }
    bool contains(std::uint64_t word) const;
    // The first word named at or after `word`, if any: the one to tell when
    // an image holds only `word` words.
    std::optional<std::uint64_t> first_from(std::uint64_t word) const;

private:
    std::vector<Range> ranges_;  // in order, none touching another
};

}  // namespace memscribe::dump
