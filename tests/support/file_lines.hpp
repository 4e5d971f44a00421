#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace memscribe::testing {

// A line of a file as a read loop hands it over: its bytes without the line
// feed, and whether it had one.
struct FileLine {
    std::string text;
    bool line_feed;
    bool operator==(const FileLine& other) const {
        return text == other.text && line_feed == other.line_feed;
    }
};

// The lines a file holds, by the rules of reading lines: a last line without
// a line feed is a line all the same.
inline std::vector<FileLine> lines_of(std::string_view file) {
    std::vector<FileLine> lines;
    while (!file.empty()) {
        const std::size_t line_feed = file.find('\n');
        lines.push_back({std::string(file.substr(0, line_feed)), line_feed != std::string_view::npos});
        file.remove_prefix(line_feed == std::string_view::npos ? file.size() : line_feed + 1);
    }
    return lines;
}

}  // namespace memscribe::testing
