/*
 * Fills a list into lines, breaking only between items.
 */
#include "io/diagnostic_codes.hpp"

namespace memscribe {

std::string filled_list(std::string_view heading, const std::vector<std::string>& items) {
    constexpr std::size_t widest_line = 79;
    std::string text(heading);
    std::size_t line_begin = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::string item = items[index] + (index + 1 == items.size() ? "." : ",");
        // The 1 is the space before the item, whose comma or stop is counted in its size: after 70
        // columns an item of 8 still fits, one of 9 starts a new line.
        if (text.size() - line_begin + 1 + item.size() > widest_line) {
            text.push_back('\n');
            line_begin = text.size();
        } else if (!text.empty()) {
            text.push_back(' ');
        }
        text.append(item);
    }
    return text.append("\n");
}

}  // namespace memscribe
