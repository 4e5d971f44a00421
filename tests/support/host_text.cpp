#include "support/host_text.hpp"

namespace memscribe::testing {

std::string with_host_line_ends(std::string_view text) {
    std::string translated;
    translated.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            translated.append(host_line_end);
        } else {
            translated += c;
        }
    }
    return translated;
}

}  // namespace memscribe::testing
