/*
 * Builds the quoted pieces, hints and suggested spellings that messages carry, passing every
 * quoted byte through append_visible.
 */
#include "lint/message_text.hpp"

#include <cstddef>

namespace memscribe::lint {

namespace {

constexpr std::size_t longest_quote = 40;

}  // namespace

void append_quoted(std::string& text, std::string_view piece, bool cut) {
    text.push_back('\'');
    // substr clamps the count, so a shorter piece is taken whole and an empty one gives just the
    // two quotes.
    for (const char byte : piece.substr(0, longest_quote)) {
        append_visible(text, byte);
    }
    if (cut || piece.size() > longest_quote) {
        text.append("...");
    }
    text.push_back('\'');
}

std::string quoted(std::string_view piece) {
    std::string text;
    append_quoted(text, piece);
    return text;
}

std::string with_advice(std::string message, std::string_view hint, std::string_view suggestion) {
    // Room for the hint, the question and a quoted suggestion, in one go.
    constexpr std::size_t question = 24;
    // The fixed text needs 21 of the 24 bytes: 3 around the hint and 18 around the suggestion.
    message.reserve(message.size() + hint.size() + suggestion.size() + question);
    if (!hint.empty()) {
        message.append(" (").append(hint).append(")");
    }
    if (!suggestion.empty()) {
        append_quoted(message.append("; did you mean "), suggestion);
        message.push_back('?');
    }
    return message;
}

}  // namespace memscribe::lint
