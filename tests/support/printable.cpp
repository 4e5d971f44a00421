/*
 * Makes any byte string readable in test output by escaping all but plain ASCII characters.
 */
#include "support/printable.hpp"

#include <cstdio>

namespace memscribe::testing {

std::string printable(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that byte 0xE9 prints as \xE9 and is not sign-extended to more digits. A quote
    // becomes \x22, so the closing quote stays unambiguous.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace memscribe::testing
