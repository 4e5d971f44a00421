#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace memscribe::dump {

// The words that --word names, by their places counted from 0: "3",
// "10-12", or several of these separated by commas. Empty: every word.
class WordSelection {
public:
    // The selection a list names, or what is wrong with it in `error`.
    static std::optional<WordSelection> parse(std::string_view list, std::string& error);
    // Adds the words another list names, as a repeated --word does; false,
    // with what is wrong in `error` and the selection as it was, when the
    // list is wrong.
    bool add(std::string_view list, std::string& error);

    bool empty() const { return ranges_.empty(); }
    bool contains(std::uint64_t word) const;
    // The first word named at or after `word`, if any: the one to tell when
    // an image holds only `word` words.
    std::optional<std::uint64_t> first_from(std::uint64_t word) const;

private:
    struct Range {
        std::uint64_t first;
        std::uint64_t last;
    };
    std::vector<Range> ranges_;  // in order, none touching another
};

}  // namespace memscribe::dump
