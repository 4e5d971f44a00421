/*
 * Builds the shown line and the marks under it in one pass over the kept bytes, so that a byte
 * drawn several characters wide gets marks of the same width.
 */
#include "io/diagnostic_report.hpp"

#include <cstddef>

#include "io/visible_bytes.hpp"

namespace memscribe {

namespace {

constexpr std::size_t tab_width = 8;

}  // namespace

std::string source_excerpt(std::string_view kept, std::uint64_t column, std::uint64_t end_column) {
    // The CR of a CR LF line end is no part of what the line shows.
    if (!kept.empty() && kept.back() == '\r') {
        kept.remove_suffix(1);
    }
    if (column == 0 || column > kept.size()) {
        return {};
    }
    std::string shown;
    std::string marks;
    for (std::size_t at = 0; at < kept.size(); ++at) {
        const std::size_t width_before = shown.size();
        if (kept[at] == '\t') {
            // With 3 characters shown, a tab adds 5 spaces; with 8 shown, it adds a full 8.
            shown.append(tab_width - shown.size() % tab_width, ' ');
        } else {
            append_visible(shown, kept[at]);
        }
        const std::uint64_t byte_column = at + 1;
        const char mark = byte_column == column                               ? '^'
                          : byte_column > column && byte_column <= end_column ? '~'
                                                                              : ' ';
        if (byte_column <= end_column) {
            marks.append(1, mark);
            // Each byte shows as at least one character, so the subtraction cannot wrap. A byte
            // drawn four wide at `column` gets ^~~~.
            marks.append(shown.size() - width_before - 1, mark == '^' ? '~' : mark);
        }
    }
    return shown + "\n" + marks + "\n";
}

}  // namespace memscribe
